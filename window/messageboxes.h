// The window's modal messages go through this one small interface, so that the program shows
// real message boxes and the tests answer them from a script.
#pragma once

#include <QRect>
#include <QString>

class QMessageBox;
class QWidget;

namespace pinarki {

enum class TMessageButtons { Ok, YesNo };
enum class TMessageAnswer { Ok, Yes, No };

class TMessageBoxes {
  public:
    virtual ~TMessageBoxes() = default;
    // Shows `text` under `caption` with the given buttons and waits for the answer. With an
    // owner the box is modal to it; without one the owner's window stays usable meanwhile.
    virtual TMessageAnswer Show(const QString& text, const QString& caption,
                                TMessageButtons buttons, QWidget* owner) = 0;
    // An "OK" box modal to `owner` that stands clear of `keepClear` (global coordinates): the
    // game's result beside the board it was played on. Anywhere by default.
    virtual void ShowBeside(const QString& text, const QString& caption, QWidget* owner,
                            const QRect& keepClear) {
        (void)keepClear;
        Show(text, caption, TMessageButtons::Ok, owner);
    }
};

// A box as the program shows it: no icon, and plain buttons with the program's own texts ("OK",
// or "Да" and "Нет"), with no mnemonics and no pictures, whatever the locale and whether or not
// Qt's translations are installed. They are the standard buttons Ok, or Yes and No, renamed;
// "Да" is the default button and Escape answers "Нет". The caller owns the box.
QMessageBox* MakeMessageBox(const QString& text, const QString& caption, TMessageButtons buttons,
                            QWidget* owner);

// Real boxes, made by MakeMessageBox.
class TQtMessageBoxes final : public TMessageBoxes {
  public:
    TMessageAnswer Show(const QString& text, const QString& caption, TMessageButtons buttons,
                        QWidget* owner) override;
    void ShowBeside(const QString& text, const QString& caption, QWidget* owner,
                    const QRect& keepClear) override;
};

}  // namespace pinarki
