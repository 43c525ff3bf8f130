#include "windows/help.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

#include "windows/design_scale.h"
#include "windows/error_report.h"
#include "windows/file_stream.h"
#include "windows/help_text.h"

namespace {

// A title bar with the system menu and a close box only, no minimise or maximise box.
constexpr Qt::WindowFlags SecondaryWindowFlags = Qt::Window | Qt::CustomizeWindowHint |
                                                 Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                 Qt::WindowCloseButtonHint;

}  // namespace

TfHelp::TfHelp() : QWidget(nullptr, SecondaryWindowFlags) {
  const DesignScale scale = DesignScale::ForPrimaryScreen();
  setObjectName(QStringLiteral("fHelp"));
  setWindowTitle(QStringLiteral("Tessaline"));
  // Closing the main window ends the program even while this window is open.
  setAttribute(Qt::WA_QuitOnClose, false);
  setFont(scale.Font(QApplication::font(), 18));
  move(scale(423), scale(309));
  resize(scale.Size(817, 508));

  Label1 = new QLabel(QStringLiteral("\"Tessaline\" application help."), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(scale.Rect(9, 10, 268, 23));
  QFont labelFont = scale.Font(font(), 17);
  labelFont.setBold(true);
  labelFont.setUnderline(true);
  Label1->setFont(labelFont);
  // Sized to its caption where the font is wider than the designed one, so that it is never cut.
  Label1->resize(std::max(Label1->width(), Label1->sizeHint().width()), Label1->height());

  btClose = new QPushButton(QStringLiteral("Close"), this);
  btClose->setObjectName(QStringLiteral("btClose"));
  btClose->setGeometry(scale.Rect(713, 472, 94, 31));
  connect(btClose, &QPushButton::clicked, this, [this] { RunGuarded([this] { btCloseClick(); }); });

  edHelp = new QPlainTextEdit(this);
  edHelp->setObjectName(QStringLiteral("edHelp"));
  edHelp->setGeometry(scale.Rect(9, 48, 798, 413));
  edHelp->setFont(MonospaceTextFont(scale.Font(font(), 17)));
  edHelp->setReadOnly(true);
  edHelp->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // A word wider than the memo is broken too, so nothing ever needs a horizontal scroll.
  edHelp->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  edHelp->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  edHelp->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Reached by the mouse, skipped by the Tab key.
  edHelp->setFocusPolicy(Qt::ClickFocus);

  setTabOrder(btClose, edHelp);

  RunGuarded([this] { FormCreate(); });
}

void TfHelp::ShowWindow() {
  show();
  raise();
  activateWindow();
}

void TfHelp::FormCreate() {
  // By its relative name: the help text lies in the working directory the program started in.
  const QStringList lines = DecodeHelpText(ReadFileStream(QStringLiteral("help.txt")));
  edHelp->setPlainText(lines.join(QLatin1Char('\n')));
}

void TfHelp::btCloseClick() {
  close();
}
