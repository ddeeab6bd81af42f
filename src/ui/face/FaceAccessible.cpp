#include "ui/face/FaceAccessible.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <array>
#include <vector>

#include "app/FaceNames.h"
#include "ui/face/FaceWindow.h"

namespace ui {

namespace {

QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}

// The parts the face shows now, in element order.
std::vector<int> shownParts(const FaceWindow& face)
{
    std::vector<int> parts;
    for (int e = 0; e < app::kElementCount; ++e) {
        if (app::facePartName(e).kind != app::FacePartKind::None && !face.elementRect(e).isEmpty()) {
            parts.push_back(e);
        }
    }
    return parts;
}

std::string memoLabel(const FaceWindow& face, int element)
{
    const int button = app::memoButton(element);
    const std::vector<app::TextBlock>& labels = face.lastFrame().labels;
    return button >= 1 && button <= static_cast<int>(labels.size())
               ? labels[static_cast<std::size_t>(button - 1)].plainText()
               : std::string();
}

class FacePartAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    FacePartAccessible(FaceWindow* face, int element) : face_(face), element_(element) {}

    bool isValid() const override { return !face_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return face_ ? face_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(face_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || face_.isNull()) {
            return {};
        }
        return qs(app::facePartName(element_, memoLabel(*face_, element_)).name);
    }
    QRect rect() const override
    {
        if (face_.isNull()) {
            return {};
        }
        const QRect r = face_->elementRect(element_);
        return QRect(face_->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override
    {
        return app::facePartName(element_).kind == app::FacePartKind::Key ? QAccessible::Button
                                                                          : QAccessible::Indicator;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = face_.isNull() || face_->elementRect(element_).isEmpty();
        s.focusable = false;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface && role() == QAccessible::Button
                   ? static_cast<QAccessibleActionInterface*>(this)
                   : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        if (name == pressAction() && !face_.isNull()) {
            face_->activateElement(element_);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<FaceWindow> face_;
    int element_;
};

class FaceWindowAccessible final : public QAccessibleWidget {
public:
    explicit FaceWindowAccessible(FaceWindow* face) : QAccessibleWidget(face, QAccessible::Window) {}
    ~FaceWindowAccessible() override
    {
        for (QAccessible::Id id : ids_) {
            if (id != 0) {
                QAccessible::deleteAccessibleInterface(id);
            }
        }
    }

    int childCount() const override { return static_cast<int>(shownParts(face()).size()); }
    QAccessibleInterface* child(int index) const override
    {
        const std::vector<int> parts = shownParts(face());
        return index >= 0 && index < static_cast<int>(parts.size())
                   ? part(parts[static_cast<std::size_t>(index)])
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const std::vector<int> parts = shownParts(face());
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (part(parts[i]) == child) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint p = face().mapFromGlobal(QPoint(x, y));
        for (int e : shownParts(face())) {
            if (face().elementRect(e).contains(p)) {
                return part(e);
            }
        }
        return nullptr;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            return QStringLiteral("Rovizov");
        }
        if (t == QAccessible::Description) {
            return qs(face().lastFrame().display.plainText());
        }
        return QAccessibleWidget::text(t);
    }

private:
    FaceWindow& face() const { return *static_cast<FaceWindow*>(widget()); }
    QAccessibleInterface* part(int element) const
    {
        QAccessible::Id& id = ids_[static_cast<std::size_t>(element)];
        if (id == 0) {
            id = QAccessible::registerAccessibleInterface(new FacePartAccessible(&face(), element));
        }
        return QAccessible::accessibleInterface(id);
    }

    mutable std::array<QAccessible::Id, app::kElementCount> ids_{};
};

}  // namespace

QAccessibleInterface* faceAccessibleFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("ui::FaceWindow")) {
        if (auto* face = qobject_cast<FaceWindow*>(object)) {
            return new FaceWindowAccessible(face);
        }
    }
    return nullptr;
}

}  // namespace ui
