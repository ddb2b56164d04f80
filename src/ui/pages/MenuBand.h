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
    // Stacks the visible controls and sets the buttons' brightness; `showPane` asks for the
    // device pane between the page buttons and the rest.
    void LayOut(bool showPane);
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
    bool LayingOut_ = false;
};

} // namespace ostero::ui
