#include "ui/Unitdebug.h"

#include <QAction>
#include <QFontDatabase>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QVBoxLayout>

namespace ui {

namespace {
// Keeps a long session from growing without bound; old frames scroll away.
constexpr int kMaxLines = 20000;
}  // namespace

TFormDebug::TFormDebug(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      Memo(new QPlainTextEdit(this)),
      StatusBar1(new QStatusBar(this))
{
    setWindowTitle(QStringLiteral("Debug"));
    resize(640, 420);
    Memo->setReadOnly(true);
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo->setMaximumBlockCount(kMaxLines);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPixelSize(12);
    Memo->setFont(fixed);
    Memo->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* popup = new QMenu(this);
    QAction* clearAction = popup->addAction(QStringLiteral("Wyczyść"));
    connect(clearAction, &QAction::triggered, this, &TFormDebug::clear);
    connect(Memo, &QWidget::customContextMenuRequested, this,
            [this, popup](const QPoint& at) { popup->popup(Memo->mapToGlobal(at)); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Memo);
    layout->addWidget(StatusBar1);
}

void TFormDebug::append(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines) {
        Memo->appendPlainText(QString::fromStdString(line));
    }
    if (!isVisible()) {
        show();
    }
}

void TFormDebug::clear()
{
    Memo->clear();
}

}  // namespace ui
