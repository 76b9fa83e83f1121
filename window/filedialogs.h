// The file dialogs of saving and opening a game go through this small interface, so that the
// program shows real dialogs and the tests answer them with file names of their own.
#pragma once

#include <QString>

class QWidget;

namespace pinarki {

class TFileDialogs {
  public:
    virtual ~TFileDialogs() = default;
    // The file chosen to write to or to read from; an empty text when the player cancels.
    virtual QString SaveFileName(QWidget* owner, const QString& caption, const QString& filter,
                                 const QString& suggested) = 0;
    virtual QString OpenFileName(QWidget* owner, const QString& caption, const QString& filter) = 0;
};

// Real dialogs: QFileDialog, modal to the owner.
class TQtFileDialogs final : public TFileDialogs {
  public:
    QString SaveFileName(QWidget* owner, const QString& caption, const QString& filter,
                         const QString& suggested) override;
    QString OpenFileName(QWidget* owner, const QString& caption, const QString& filter) override;
};

}  // namespace pinarki
