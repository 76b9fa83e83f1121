// The rules of the game and the window's controls, in a small window of their own (F1).
#pragma once

#include <QDialog>

class QTextBrowser;

namespace pinarki {

class TRulesDialog : public QDialog {
    Q_OBJECT

  public:
    explicit TRulesDialog(QWidget* parent = nullptr);

    // The text shown, as HTML.
    static QString RulesText();

  private:
    QTextBrowser* text_ = nullptr;
};

}  // namespace pinarki
