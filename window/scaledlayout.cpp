// The window laid out at its scale: every fixed size of the design multiplied by the scale's
// factor, from the designed geometry noted when the window was made. The board grows by whole
// pixels per cell and its pictures are drawn for the cell's size (boardview.cpp), so nothing is
// a smaller picture stretched.
#include <QApplication>
#include <QMenu>

#include "mframe.h"
#include "pictures.h"

namespace pinarki {

void TForm1::NoteDesignedLayout() {
    designedSize_ = size();
    designedBoardAt_ = DrawGrid->pos();
    designedTurnAt_ = TurnLabel->pos();
    designedIconSize_ = Start1->iconSize();
    // The labels are sized by their text and placed by PlaceLabels; these keep their geometry.
    for (QWidget* widget :
         std::initializer_list<QWidget*>{CompMoveButton, DepthComboBox, ProgressBar, Start1, Start2,
                                         Rotate, HistoryListBox, BreakButton})
        designedPlaces_.push_back({widget, widget->geometry()});
}

void TForm1::SetScale(int percent) {
    const TWindowScale scale(percent);
    if (scale.Percent() == scale_.Percent()) return;
    scale_ = scale;
    setFixedSize(scale_.Of(designedSize_));
    for (const TDesignedPlace& place : designedPlaces_)
        place.Widget->setGeometry(scale_.Of(place.Geometry));
    DrawGrid->move(scale_.Of(designedBoardAt_));
    DrawGrid->SetMetrics(TGridMetrics::ForScale(scale_.Factor()));
    const QSize icon = scale_.Of(designedIconSize_);
    for (const auto& [button, picture] :
         {std::pair{Start1, TButtonPicture::Start1}, std::pair{Start2, TButtonPicture::Start2},
          std::pair{Rotate, TButtonPicture::Rotate}}) {
        button->setIconSize(icon);
        button->setIcon(ButtonIcon(picture, icon.width()));
    }
    // The fonts after the history's line height: a new font lays the list's lines out again.
    SetFonts();
    HistoryListBox->doItemsLayout();
    TurnLabel->move(scale_.Of(designedTurnAt_));
    SetLabel(TurnLabel, TurnLabel->text());
    PlaceLabels();
    // The menu is a window of its own and takes the application's font, not the form's; at the
    // designed size it keeps exactly that.
    for (QMenu* menu : findChildren<QMenu*>()) {
        if (scale_.Percent() == TWindowScale::Designed) {
            menu->setFont(QFont());
            continue;
        }
        QFont font = QApplication::font(menu);
        if (font.pixelSize() > 0)
            font.setPixelSize(scale_.Of(font.pixelSize()));
        else
            font.setPointSizeF(font.pointSizeF() * scale_.Factor());
        menu->setFont(font);
    }
    update();
}

}  // namespace pinarki
