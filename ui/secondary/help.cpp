// SPDX-License-Identifier: MIT
#include "ui/secondary/help.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "files/file_reader.h"

#include "text/help_lines.h"
#include "text/help_text.h"
#include "ui/platform/design_scale.h"
#include "ui/platform/error_report.h"
#include "ui/secondary/monospace_font.h"

namespace tessaline {

TfHelp::TfHelp() : SecondaryWindow("fHelp", QRect(423, 309, 817, 508)) {
  Label1 = MakeTitle(QStringLiteral("\"Tessaline\" application help."), QRect(9, 10, 268, 23));

  btClose = new QPushButton(QStringLiteral("Close"), this);
  btClose->setObjectName(QStringLiteral("btClose"));
  // Enter presses the button while it holds the focus, as Space does.
  btClose->setAutoDefault(true);
  ConnectGuarded(btClose, &QPushButton::clicked, this, &TfHelp::btCloseClick);

  edHelp = new QPlainTextEdit(this);
  edHelp->setObjectName(QStringLiteral("edHelp"));
  edHelp->setAccessibleName(QStringLiteral("Help text"));
  edHelp->setReadOnly(true);
  edHelp->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // A word wider than the memo is broken too, so nothing ever needs a horizontal scroll.
  edHelp->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  edHelp->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  edHelp->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Reached by the mouse, skipped by the Tab key.
  edHelp->setFocusPolicy(Qt::ClickFocus);

  setTabOrder(btClose, edHelp);
  LayOutControls();

  RunGuarded([this] { FormCreate(); });
}

void TfHelp::LayOutControls() {
  const DesignScale& scale = Scale();
  btClose->setGeometry(scale.Rect(713, 472, 94, 31));
  edHelp->setGeometry(scale.Rect(9, 48, 798, 413));
  edHelp->setFont(MonospaceTextFont(scale.Font(font(), 17)));
}

void TfHelp::FormCreate() {
  // By its relative name: the help text lies in the working directory the program started in.
  // One line more than the window holds shows that the text goes on.
  const QStringList lines =
      DecodeHelpText(ReadWholeFile<QByteArray>("help.txt", HelpFile), MaxHelpLines + 1);
  edHelp->setPlainText(BoundedHelpText(lines));
}

void TfHelp::btCloseClick() {
  close();
}

}  // namespace tessaline
