// The window's modal messages go through this one small interface, so that the program shows
// real message boxes and the tests answer them from a script.
#pragma once

#include <QString>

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
};

// Real boxes: QMessageBox without an icon.
class TQtMessageBoxes final : public TMessageBoxes {
  public:
    TMessageAnswer Show(const QString& text, const QString& caption, TMessageButtons buttons,
                        QWidget* owner) override;
};

}  // namespace pinarki
