#include "rulesdialog.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "texts.h"

namespace pinarki {

TRulesDialog::TRulesDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(texts::Rules);
    text_ = new QTextBrowser(this);
    text_->setHtml(RulesText());
    text_->setOpenLinks(false);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(texts::Close, QDialogButtonBox::RejectRole);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(buttons);
    // Wide enough for the widest thing that may not break (the example position), with room
    // for the vertical scroll bar, so that no horizontal one is ever needed.
    QTextDocument* document = text_->document();
    const qreal textWidth = document->textWidth();
    document->setTextWidth(0);
    const int widest = int(std::ceil(document->idealWidth()));
    document->setTextWidth(textWidth);
    const QMargins margins = layout->contentsMargins();
    const int needed = widest + 2 * text_->frameWidth() +
                       text_->verticalScrollBar()->sizeHint().width() + margins.left() +
                       margins.right() + 2;
    resize(std::max(440, needed), 480);
}

QString TRulesDialog::RulesText() {
    return texts::RulesHtml;
}

}  // namespace pinarki
