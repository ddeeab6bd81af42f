// argv_probe OUT ARGS...: the small program a screen pop runs in the tests. It writes every
// argument after OUT to the file or pipe OUT, each as "<length>:<bytes>\n", and "end\n" last,
// so the test sees exactly the words the program was given.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc < 2) {
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr) {
        return 1;
    }
    for (int i = 2; i < argc; ++i) {
        std::fprintf(out, "%zu:", std::strlen(argv[i]));
        std::fwrite(argv[i], 1, std::strlen(argv[i]), out);
        std::fputc('\n', out);
    }
    std::fputs("end\n", out);
    return std::fclose(out) == 0 ? 0 : 1;
}
