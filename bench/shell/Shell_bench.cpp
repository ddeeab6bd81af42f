// bench_shell: figures of the real program, measured from outside.
//  - start to the login window shown (the program's trace line after its first paint);
//  - idle cost logged in over 30 s: CPU of the whole process, and wake-ups of the GUI thread
//    (its context switches) and of the whole process;
//  - resident memory logged in with a 10,000-contact phone book.
// It runs itself again inside tools/netns-run under xvfb-run, where pbxsim answers on the
// default ports; nothing leaves the private namespace.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Child {
    pid_t pid = -1;
    int err = -1;  // its stderr
    std::string seen;
};

Child spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, bool quiet = false)
{
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeFds[1], 2);
        if (quiet) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
        }
        for (const std::string& e : env) {
            ::putenv(const_cast<char*>(e.c_str()));
        }
        std::vector<char*> argv;
        for (const std::string& a : args) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        std::_Exit(127);
    }
    ::close(pipeFds[1]);
    return {pid, pipeFds[0], {}};
}

// Reads the child's stderr until `text` appears; false after `seconds`.
bool waitFor(Child& c, const std::string& text, int seconds)
{
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    while (c.seen.find(text) == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        if (left <= 0) {
            return false;
        }
        pollfd p{c.err, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left)) <= 0) {
            continue;
        }
        char buf[4096];
        const ssize_t n = ::read(c.err, buf, sizeof buf);
        if (n <= 0) {
            return c.seen.find(text) != std::string::npos;
        }
        c.seen.append(buf, static_cast<std::size_t>(n));
    }
    return true;
}

void stop(Child& c)
{
    if (c.pid > 0) {
        ::kill(c.pid, SIGTERM);
        int status = 0;
        ::waitpid(c.pid, &status, 0);
        c.pid = -1;
    }
    if (c.err >= 0) {
        ::close(c.err);
        c.err = -1;
    }
}

struct Home {
    fs::path root;
    std::vector<std::string> env;
    fs::path appFolder() const { return root / "data" / "VKL System" / "Rovizov"; }
};

Home freshHome(const std::string& name)
{
    Home h;
    h.root = fs::temp_directory_path() / ("rovizov-bench-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(h.root);
    fs::create_directories(h.root / "run");
    fs::permissions(h.root / "run", fs::perms::owner_all);
    for (const char* v : {"data", "config", "cache", "run"}) {
        const std::string var = std::string(v) == "data"     ? "XDG_DATA_HOME"
                                : std::string(v) == "config" ? "XDG_CONFIG_HOME"
                                : std::string(v) == "cache"  ? "XDG_CACHE_HOME"
                                                             : "XDG_RUNTIME_DIR";
        h.env.push_back(var + "=" + (h.root / v).string());
    }
    h.env.emplace_back("ROVIZOV_TRACE=1");
    return h;
}

void configure(const Home& h, std::vector<std::string> extra)
{
    std::vector<std::string> args = {DEMOCONFIG_EXE, h.appFolder().string(), "--pbx", "Centrala"};
    args.insert(args.end(), extra.begin(), extra.end());
    Child c = spawn(args, {});
    int status = 0;
    ::waitpid(c.pid, &status, 0);
    ::close(c.err);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "bench_shell: democonfig failed\n");
        std::exit(1);
    }
}

long field(const fs::path& file, const std::string& key)
{
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) == 0) {
            return std::strtol(line.c_str() + key.size(), nullptr, 10);
        }
    }
    return -1;
}

long switches(const fs::path& status)
{
    return field(status, "voluntary_ctxt_switches:") + field(status, "nonvoluntary_ctxt_switches:");
}

// What each thread of a process has done so far: context switches and nanoseconds on a CPU
// (schedstat, finer than the clock ticks of "stat"), by thread id.
struct ThreadCounts {
    long switches = 0;
    long long runNs = 0;
};

long long runNanoseconds(const fs::path& task)
{
    std::ifstream in(task / "schedstat");
    long long ns = 0;
    in >> ns;
    return ns;
}

std::map<std::string, ThreadCounts> threadCounts(pid_t pid)
{
    std::map<std::string, ThreadCounts> counts;
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task")) {
        counts[task.path().filename().string()] = {switches(task.path() / "status"),
                                                   runNanoseconds(task.path())};
    }
    return counts;
}

// The work done between two looks: a thread seen only at the end counts from zero; a thread
// that ended in between is counted as gone (its last part of the work is not seen).
struct ProcessWork {
    long switches = 0;
    long long runNs = 0;
    int threadsGone = 0;
};

ProcessWork workBetween(const std::map<std::string, ThreadCounts>& before,
                        const std::map<std::string, ThreadCounts>& after)
{
    ProcessWork w;
    for (const auto& [tid, end] : after) {
        const auto start = before.find(tid);
        const ThreadCounts zero;
        const ThreadCounts& from = start == before.end() ? zero : start->second;
        w.switches += end.switches - from.switches;
        w.runNs += end.runNs - from.runNs;
    }
    for (const auto& [tid, start] : before) {
        w.threadsGone += after.count(tid) == 0 ? 1 : 0;
    }
    return w;
}

void startup()
{
    std::vector<double> ms;
    for (int run = 0; run < 7; ++run) {
        Home h = freshHome("start" + std::to_string(run));
        configure(h, {});
        const auto t0 = Clock::now();
        Child c = spawn({ROVIZOV_EXE}, h.env);
        if (!waitFor(c, "login-window shown", 30)) {
            std::fprintf(stderr, "bench_shell: the login window never showed:\n%s\n", c.seen.c_str());
            std::exit(1);
        }
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        stop(c);
        fs::remove_all(h.root);
    }
    std::sort(ms.begin(), ms.end());
    std::printf(
        "start to login window shown: median %.1f ms, best %.1f ms, worst %.1f ms (%zu runs; goal < 300 "
        "ms)\n",
        ms[ms.size() / 2], ms.front(), ms.back(), ms.size());
}

Child loggedIn(Home& h)
{
    Child c = spawn({ROVIZOV_EXE}, h.env);
    if (!waitFor(c, " synchronised", 60)) {
        std::fprintf(stderr, "bench_shell: the phone never got logged in:\n%s\n", c.seen.c_str());
        std::exit(1);
    }
    // The last reports of the login, and the update report, which runs for at most 5 s.
    std::this_thread::sleep_for(std::chrono::seconds(8));
    return c;
}

void idle()
{
    Home h = freshHome("idle");
    configure(h, {"--login", "demo", "demo"});
    Child c = loggedIn(h);
    const fs::path guiThread = "/proc/" + std::to_string(c.pid) + "/task/" + std::to_string(c.pid);
    const fs::path gui = guiThread / "status";
    const long gui0 = switches(gui);
    const long long guiNs0 = runNanoseconds(guiThread);
    const auto all0 = threadCounts(c.pid);
    const auto t0 = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(30));
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    const ProcessWork all = workBetween(all0, threadCounts(c.pid));
    const auto percent = [&](long long ns) { return 100.0 * static_cast<double>(ns) / 1e9 / seconds; };
    const double guiRate = static_cast<double>(switches(gui) - gui0) / seconds;
    std::printf(
        "idle, logged in, %.0f s: CPU %.4f %% of a core (goal < 0.1 %%), of which the GUI thread %.4f %%;\n"
        "  GUI thread %.2f wake-ups/s (goal < 2); whole process %.2f wake-ups/s (%d threads ended "
        "meanwhile)\n",
        seconds, percent(all.runNs), percent(runNanoseconds(guiThread) - guiNs0), guiRate,
        static_cast<double>(all.switches) / seconds, all.threadsGone);
    stop(c);
    fs::remove_all(h.root);
}

void memory()
{
    Home h = freshHome("memory");
    configure(h, {"--login", "demo", "demo", "--contacts", "10000"});
    Child c = loggedIn(h);
    const long rss = field("/proc/" + std::to_string(c.pid) + "/status", "VmRSS:");
    std::printf("resident memory, logged in, 10,000 contacts: %.1f MB (goal < 80 MB)\n",
                static_cast<double>(rss) / 1024.0);
    stop(c);
    fs::remove_all(h.root);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || std::string(argv[1]) != "--inner") {
        if (std::system("command -v xvfb-run >/dev/null") != 0) {
            std::fprintf(stderr, "bench_shell: xvfb-run is missing (./dev setup installs it)\n");
            return 1;
        }
        const std::string self = fs::read_symlink("/proc/self/exe").string();
        std::vector<std::string> args = {NETNS_RUN, "xvfb-run", "-a", "-s", "-screen 0 1280x800x24",
                                         self,      "--inner"};
        std::vector<char*> v;
        for (std::string& a : args) {
            v.push_back(a.data());
        }
        v.push_back(nullptr);
        ::execv(v[0], v.data());
        std::perror("bench_shell: netns-run");
        return 1;
    }
    Child pbx = spawn({PBXSIM_EXE, "--no-console"}, {}, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    startup();
    idle();
    memory();
    stop(pbx);
    return 0;
}
