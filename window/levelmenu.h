// The menu "Уровень": the named levels of play, each setting the depth selector, the thinking
// time and "Сильная игра" at once. The level whose settings the controls show is checked; a
// control changed by hand leaves no level checked, and the controls keep working by themselves.
#pragma once

#include <QList>
#include <QObject>

class QAction;
class QActionGroup;
class QMenu;

namespace pinarki {

class TForm1;
class TGameActions;

class TLevelMenu : public QObject {
    Q_OBJECT

  public:
    TLevelMenu(TForm1* form, TGameActions* actions, QMenu* parent);

    QMenu* Menu() const { return menu_; }
    // One checkable item per level, in the order of the list of levels.
    const QList<QAction*>& Items() const { return items_; }
    // The level the controls show now, or -1.
    int Matching() const;
    // Turns on the player's storage: the level last chosen is set again, and each choice kept.
    void UseUserStorage();
    // Sets the controls to level `index`.
    void Choose(int index);

  public slots:
    // The check follows the controls.
    void Sync();

  private:
    TForm1* form_;
    TGameActions* actions_;
    QMenu* menu_ = nullptr;
    QActionGroup* group_ = nullptr;
    QList<QAction*> items_;
    bool storage_ = false;
};

}  // namespace pinarki
