#include "levelmenu.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QMenu>

#include "gameactions.h"
#include "levels.h"
#include "mframe.h"
#include "settings.h"
#include "texts.h"

namespace pinarki {

TLevelMenu::TLevelMenu(TForm1* form, TGameActions* actions, QMenu* parent)
    : QObject(actions), form_(form), actions_(actions) {
    menu_ = parent->addMenu(texts::Level);
    group_ = new QActionGroup(this);
    // None is checked while the controls show no level.
    group_->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (std::size_t i = 0; i < Levels.size(); ++i) {
        QAction* item = menu_->addAction(QString::fromUtf8(Levels[i].Name));
        item->setCheckable(true);
        item->setData(int(i));
        group_->addAction(item);
        items_ << item;
        connect(item, &QAction::triggered, this, [this, i] { Choose(int(i)); });
    }
    connect(form->DepthComboBox, &QComboBox::currentIndexChanged, this, &TLevelMenu::Sync);
    connect(actions->StrongPlay, &QAction::toggled, this, &TLevelMenu::Sync);
    // After the time is set: the group of the times answers the item's trigger first.
    for (QAction* time : actions->ThinkingTimes)
        connect(time, &QAction::triggered, this, &TLevelMenu::Sync);
    Sync();
}

int TLevelMenu::Matching() const {
    const bool strong = actions_->StrongPlay->isChecked();
    const int depth = form_->DepthComboBox->currentIndex();
    for (std::size_t i = 0; i < Levels.size(); ++i) {
        const TLevel& level = Levels[i];
        if (level.Strong == strong && level.Depth == depth &&
            (depth != 0 || level.Seconds == form_->Computer().Seconds()))
            return int(i);
    }
    return -1;
}

void TLevelMenu::Choose(int index) {
    if (index < 0 || index >= int(Levels.size()) || form_->IsThinking()) return Sync();
    const TLevel& level = Levels[std::size_t(index)];
    form_->DepthComboBox->setCurrentIndex(level.Depth);
    // The thinking time through its own item, so that it is kept as a choice by hand would be.
    for (QAction* time : actions_->ThinkingTimes)
        if (level.Seconds != 0 && time->data().toInt() == level.Seconds && !time->isChecked())
            time->trigger();
    actions_->StrongPlay->setChecked(level.Strong);
    if (storage_) TSettings().SetLevel(index);
    Sync();
}

void TLevelMenu::Sync() {
    const int matching = Matching();
    for (QAction* item : items_) item->setChecked(item->data().toInt() == matching);
    // Only a level chosen from the menu is kept, until a control leaves it: controls set by hand
    // are not remembered, whatever level they happen to show.
    if (!storage_) return;
    TSettings settings;
    if (settings.Level() >= 0 && settings.Level() != matching) settings.Remove(TSettings::LevelKey);
}

void TLevelMenu::UseUserStorage() {
    const int remembered = TSettings().Level();
    storage_ = true;
    Choose(remembered);
}

}  // namespace pinarki
