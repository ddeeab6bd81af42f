#include "ui/kit/Messageboxunit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <array>

namespace ui::kit {

namespace {

struct ButtonSpec {
    const char* text;  // nullptr: hidden
    BoxResult result;
};

struct Layout {
    std::array<ButtonSpec, 3> buttons;
    int widthClass;
};

// By flags & 7; other values show the first layout.
constexpr std::array<Layout, 6> kLayouts = {{
    {{{{nullptr, BoxResult::None}, {"&OK", BoxResult::Ok}, {nullptr, BoxResult::None}}}, 99},
    {{{{"&OK", BoxResult::Ok}, {nullptr, BoxResult::None}, {"&Anuluj", BoxResult::Cancel}}}, 189},
    {{{{"&Anuluj", BoxResult::Cancel}, {"&Ponów", BoxResult::Retry}, {"&Ignoruj", BoxResult::Ignore}}}, 279},
    {{{{"&Tak", BoxResult::Yes}, {"&Nie", BoxResult::No}, {"&Anuluj", BoxResult::Cancel}}}, 279},
    {{{{"&Tak", BoxResult::Yes}, {nullptr, BoxResult::None}, {"&Nie", BoxResult::No}}}, 189},
    {{{{"&Ponów", BoxResult::Retry}, {nullptr, BoxResult::None}, {"&Anuluj", BoxResult::Cancel}}}, 189},
}};

const Layout& layoutFor(unsigned flags)
{
    const unsigned i = flags & 7u;
    return kLayouts[i < kLayouts.size() ? i : 0];
}

QRect screenRect(const QWidget* w)
{
    const QScreen* s = w->screen() != nullptr ? w->screen() : QGuiApplication::primaryScreen();
    return s != nullptr ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

TFormMessageBox::TFormMessageBox(QWidget* parent)
    : QDialog(parent),
      LabelText(new QLabel(this)),
      ImageIcon(new QLabel(this)),
      Button1(new QPushButton(this)),
      Button2(new QPushButton(this)),
      Button3(new QPushButton(this))
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    LabelText->setWordWrap(true);
    LabelText->setTextFormat(Qt::PlainText);
    LabelText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ImageIcon->setFixedSize(kIconSize, kIconSize);
    for (QPushButton* b : {Button1, Button2, Button3}) {
        b->setFixedSize(kButtonWidth, kButtonHeight);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, b] { ButtonClick(b); });
    }
}

QPushButton* TFormMessageBox::button(int i) const
{
    return i == 1 ? Button1 : i == 2 ? Button2 : Button3;
}

int TFormMessageBox::widthClass(unsigned flags)
{
    return layoutFor(flags).widthClass;
}

void TFormMessageBox::showMessage(const QString& message, const QString& caption, unsigned flags, bool modal)
{
    result_ = BoxResult::None;
    setWindowTitle(caption);
    setIcon(flags);
    layOut(message, flags);
    const QRect screen = screenRect(this);
    move(screen.center() - rect().center());
    if (modal) {
        setWindowModality(Qt::ApplicationModal);
        open();
    } else {
        setWindowModality(Qt::NonModal);
        show();
    }
    raise();
}

void TFormMessageBox::setIcon(unsigned flags)
{
    QStyle::StandardPixmap pixmap{};
    switch (flags & 0x70u) {
        case mb::IconError:
            pixmap = QStyle::SP_MessageBoxCritical;
            QApplication::beep();
            break;
        case mb::IconQuestion:
            pixmap = QStyle::SP_MessageBoxQuestion;
            break;
        case mb::IconExclamation:
            pixmap = QStyle::SP_MessageBoxWarning;
            break;
        case mb::IconInformation:
            pixmap = QStyle::SP_MessageBoxInformation;
            break;
        default:
            ImageIcon->clear();
            ImageIcon->hide();
            return;
    }
    ImageIcon->setPixmap(style()->standardIcon(pixmap).pixmap(kIconSize, kIconSize));
    ImageIcon->show();
}

void TFormMessageBox::layOut(const QString& message, unsigned flags)
{
    const Layout& layout = layoutFor(flags);
    const int m = kMargin;
    const bool hasIcon = !ImageIcon->isHidden();
    const int iconWidth = hasIcon ? kIconSize : 0;

    // Measured word-wrapped against the screen; a word longer than that is cut, not widened.
    const int limit = std::max(layout.widthClass, screenRect(this).width() - 200);
    const QFontMetrics fm(LabelText->font());
    const QRect measured = fm.boundingRect(QRect(0, 0, limit, 100000), Qt::TextWordWrap, message);
    const int labelWidth = std::clamp(measured.width(), layout.widthClass, limit);
    const int labelHeight = std::max(measured.height(), fm.height());

    LabelText->setText(message);
    const int labelLeft = hasIcon ? m + iconWidth + m : m;
    const int iconHeight = hasIcon ? kIconSize : 0;
    if (labelHeight < iconHeight) {
        ImageIcon->move(m, m);
        LabelText->setGeometry(labelLeft, m + (iconHeight - labelHeight) / 2, labelWidth, labelHeight);
    } else {
        LabelText->setGeometry(labelLeft, m, labelWidth, labelHeight);
        ImageIcon->move(m, m + (labelHeight - iconHeight) / 2);
    }
    const int width = labelLeft + labelWidth + m;
    const int height = std::max(labelHeight, iconHeight) + kButtonHeight + 2 * m + 8;
    setFixedSize(width, height);

    const int buttonTop = height - 8 - kButtonHeight;
    const int centre = width / 2;
    QPushButton* buttons[3] = {Button1, Button2, Button3};
    int shown = 0;
    for (int i = 0; i < 3; ++i) {
        const ButtonSpec& spec = layout.buttons[static_cast<std::size_t>(i)];
        results_[i] = spec.result;
        buttons[i]->setVisible(spec.text != nullptr);
        buttons[i]->setText(spec.text != nullptr ? QString::fromUtf8(spec.text) : QString());
        shown += spec.text != nullptr ? 1 : 0;
    }
    if (shown == 3) {
        Button2->move(centre - kButtonWidth / 2, buttonTop);
        Button1->move(Button2->x() - 15 - kButtonWidth, buttonTop);
        Button3->move(Button2->x() + kButtonWidth + 15, buttonTop);
    } else if (shown == 2) {
        Button1->move(centre - 7 - kButtonWidth, buttonTop);
        Button3->move(centre + 8, buttonTop);
    } else {
        Button2->move(centre - kButtonWidth / 2, buttonTop);
    }

    // The default button by flags; when it names a hidden button the first visible one gets it.
    const int wanted = (flags & mb::DefaultButton3) != 0 ? 2 : (flags & mb::DefaultButton2) != 0 ? 1 : 0;
    QPushButton* visibleOrder[3] = {Button1, Button2, Button3};
    int focus = wanted;
    if (!visibleOrder[focus]->isVisibleTo(this)) {
        focus = 0;
        while (focus < 2 && !visibleOrder[focus]->isVisibleTo(this)) {
            ++focus;
        }
    }
    for (int i = 0; i < 3; ++i) {
        visibleOrder[i]->setDefault(i == focus);
    }
    visibleOrder[focus]->setFocus();
}

void TFormMessageBox::ButtonClick(QPushButton* which)
{
    const int i = which == Button1 ? 0 : which == Button2 ? 1 : 2;
    result_ = results_[i];
    const bool modal = windowModality() != Qt::NonModal;
    if (modal) {
        done(static_cast<int>(result_));
        emit answered(result_);
    } else {
        hide();
    }
}

void TFormMessageBox::reject()
{
    const bool modal = windowModality() != Qt::NonModal && isVisible();
    result_ = BoxResult::None;
    QDialog::reject();
    if (modal) {
        emit answered(result_);
    }
}

}  // namespace ui::kit
