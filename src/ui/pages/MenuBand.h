#pragma once
// The menu band on the left of the main window: the black top with the program picture, the
// page buttons (the active page's one pressed) and the help, options and exit buttons. It
// stacks its visible controls itself, again whenever it is resized or one of them is shown or
// hidden.

#include "ui/pages/PageHost.h"

#include <QWidget>

class QLabel;
class QToolButton;

namespace ostero::ui {

class TDevicePane;

class TMenuBand : public QWidget {
    Q_OBJECT

public:
    explicit TMenuBand(QWidget* parent);

    QToolButton& ReportButton() const { return *ReportButton_; }
    QToolButton& SearchButton() const { return *SearchButton_; }
    QToolButton& SysInfoButton() const { return *SysInfoButton_; }
    QToolButton& TestsButton() const { return *TestsButton_; }
    QToolButton& HelpButton() const { return *HelpButton_; }
    QToolButton& OptionsButton() const { return *OptionsButton_; }
    QToolButton& ExitButton() const { return *ExitButton_; }
    // The button of `page` shows pressed.
    void SetPressed(TPage page);
    // Takes the device pane in, between the System information and the Hardware tests button
    // (in place and in the tab order); hidden until a layout asks for it.
    void SetDevicePane(TDevicePane* pane);
    // Stacks the visible controls and sets the buttons' brightness; `showPane` asks for the
    // device pane between the page buttons and the rest. With the pane, the page buttons stay
    // at the top, the other buttons go to the bottom and the pane fills what lies between.
    void LayOut(bool showPane);
    bool PaneShown() const { return PaneShown_; }
    void RetranslateUi();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void childEvent(QChildEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Relayout();

    QWidget* Top_;
    QLabel* TopPicture_;
    QToolButton* ReportButton_;
    QToolButton* SearchButton_;
    QToolButton* SysInfoButton_;
    QToolButton* TestsButton_;
    QToolButton* HelpButton_;
    QToolButton* OptionsButton_;
    QToolButton* ExitButton_;
    TDevicePane* Pane_ = nullptr;
    bool PaneShown_ = false;
    bool LayingOut_ = false;
};

} // namespace ostero::ui
