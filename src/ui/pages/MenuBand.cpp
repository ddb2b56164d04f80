#include "ui/pages/MenuBand.h"

#include "pictures/Pictures.h"
#include "ui/pages/DevicePane.h"
#include "ui/shell/ImageButton.h"

#include <QChildEvent>
#include <QLabel>

#include <algorithm>
#include <utility>
#include <vector>

namespace ostero::ui {

namespace {

// The black top of the band, its picture centred: left = (width - picture width) / 2, rounded
// toward zero.
class TMenuTop : public QWidget {
public:
    TMenuTop(QWidget* parent, QLabel*& picture) : QWidget(parent), Picture_(new QLabel(this)) {
        Picture_->setObjectName("ImageTop");
        Picture_->setPixmap(QPixmap::fromImage(pictures::MenuTopImage()));
        Picture_->resize(Picture_->pixmap().size());
        picture = Picture_;
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        Picture_->move((width() - Picture_->width()) / 2, 0);
    }

private:
    QLabel* Picture_;
};

QToolButton* MakeMenuButton(QWidget* parent, const char* name, int picture,
                            int disabledPicture = -1) {
    auto* button = new TImageButton(parent);
    button->setObjectName(name);
    button->setFixedHeight(40);
    // Bold Arial 12 pixels high (Liberation Sans stands in where Arial is missing).
    QFont bold(QStringLiteral("Arial"));
    bold.setPixelSize(12);
    bold.setBold(true);
    button->setFont(bold);
    button->SetColor(QColor(128, 128, 128));
    button->SetGradientColor(QColor(32, 32, 32));
    button->SetMargin(6);
    button->SetPicture(pictures::MenuImage(picture));
    button->SetDisabledPicture(pictures::MenuImage(disabledPicture));
    return button;
}

} // namespace

TMenuBand::TMenuBand(QWidget* parent) : QWidget(parent) {
    setObjectName("PanelMenu");
    setMinimumWidth(165);
    setAutoFillBackground(true);
    QPalette gray = palette();
    gray.setColor(QPalette::Window, QColor(128, 128, 128));
    setPalette(gray);
    // Created in tab order, which is the order the layout stacks them in.
    Top_ = new TMenuTop(this, TopPicture_);
    Top_->setObjectName("PanelMenuTop");
    Top_->setFixedHeight(62);
    Top_->setAutoFillBackground(true);
    QPalette black = Top_->palette();
    black.setColor(QPalette::Window, Qt::black);
    Top_->setPalette(black);

    using namespace pictures;
    ReportButton_ = MakeMenuButton(this, "ImageButtonReport", miReport);
    SearchButton_ = MakeMenuButton(this, "ImageButtonSearchReports", miSearch);
    SysInfoButton_ = MakeMenuButton(this, "ImageButtonSysInfo", miSysInfo);
    TestsButton_ = MakeMenuButton(this, "ImageButtonTests", miTests, miTestsDisabled);
    HelpButton_ = MakeMenuButton(this, "ImageButtonHelp", miHelp);
    OptionsButton_ = MakeMenuButton(this, "ImageButtonOptions", miOptions);
    ExitButton_ = MakeMenuButton(this, "ImageButtonExit", miExit);
    // The page buttons: the active page's one is down.
    for (QToolButton* button : {ReportButton_, SearchButton_, SysInfoButton_, TestsButton_})
        static_cast<TImageButton*>(button)->SetGroup(1);
    // Shown once the settings tell whether there is help and a dialog library.
    HelpButton_->hide();
    OptionsButton_->hide();
    // Shown once the window knows whether the test program is installed.
    TestsButton_->hide();
    LayOut(false);
}

void TMenuBand::SetPressed(TPage page) {
    QToolButton* button = ReportButton_;
    switch (page) {
    case TPage::Report:
        break;
    case TPage::SysInfo:
        button = SysInfoButton_;
        break;
    case TPage::Search:
        button = SearchButton_;
        break;
    case TPage::Tests:
        button = TestsButton_;
        break;
    }
    button->setChecked(true);
}

void TMenuBand::RetranslateUi() {
    const auto set = [](QToolButton* button, const QString& caption, const QString& hint) {
        button->setText(caption);
        button->setToolTip(hint);
    };
    set(ReportButton_, tr("&Report"), tr("View a report file"));
    set(SearchButton_, tr("&Search"), tr("Scan directory with report files"));
    set(SysInfoButton_, tr("S&ystem information"), tr("Hardware and Systeminformation"));
    set(TestsButton_, tr("Hardware&tests"), QString());
    set(HelpButton_, tr("&Help"), tr("Programdescription"));
    set(OptionsButton_, tr("Program&options"), tr("Information and settings"));
    set(ExitButton_, tr("Exit"), tr("Exit program"));
}

void TMenuBand::SetDevicePane(TDevicePane* pane) {
    Pane_ = pane;
    pane->setParent(this);
    pane->hide();
    // Its own controls follow it in the tab order.
    setTabOrder(SysInfoButton_, pane);
    setTabOrder(pane, TestsButton_);
}

void TMenuBand::LayOut(bool showPane) {
    const bool wasLayingOut = std::exchange(LayingOut_, true);
    PaneShown_ = showPane && Pane_ != nullptr;
    if (Pane_ != nullptr) {
        Pane_->setVisible(PaneShown_);
        if (PaneShown_)
            Pane_->SelectFirstWhenNone();
    }

    // The band's controls in tab order, visible ones only, nested ones included (the pane's own
    // button is placed with the pane).
    std::vector<QWidget*> controls;
    for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain())
        if (isAncestorOf(w) && w->isVisibleTo(this))
            controls.push_back(w);
    const auto onBand = [this](QWidget* w) { return w->parentWidget() == this; };
    const auto isButton = [](QWidget* w) { return qobject_cast<TImageButton*>(w) != nullptr; };

    if (PaneShown_) {
        // The buttons below the pane are anchored to the bottom; everything else to the top.
        const auto atBottom = [this](QWidget* w) {
            return w == TestsButton_ || w == HelpButton_ || w == OptionsButton_ || w == ExitButton_;
        };
        int top = 0;
        int buttons = 0;
        for (QWidget* control : controls) {
            if (!onBand(control) || atBottom(control))
                continue;
            control->setGeometry(0, top, width(), control->height());
            top += control->height();
            if (isButton(control))
                buttons += control->height();
        }
        int bottom = height();
        for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
            QWidget* control = *it;
            if (!onBand(control) || !atBottom(control) || !isButton(control))
                continue;
            control->setGeometry(0, bottom - control->height(), width(), control->height());
            bottom -= control->height();
            buttons += control->height();
        }
        setMinimumHeight(buttons + Pane_->AddButton().height() + Top_->height() + 20);
        Pane_->setGeometry(0, Pane_->y(), width(), std::max(0, bottom - Pane_->y()));
    } else {
        // Without the pane: stacked from the top, each as wide as the band.
        int top = 0;
        for (QWidget* control : controls) {
            if (!onBand(control))
                continue;
            control->setGeometry(0, top, width(), control->height());
            top += control->height();
        }
        setMinimumHeight(top);
    }

    // The buttons lighten a step each from the top down.
    int brightness = 90;
    for (QWidget* control : controls) {
        if (isButton(control) && onBand(control)) {
            static_cast<TImageButton*>(control)->SetBrightness(brightness);
            brightness += 5;
        }
    }
    LayingOut_ = wasLayingOut;
}

void TMenuBand::Relayout() {
    if (!LayingOut_)
        LayOut(PaneShown_);
}

void TMenuBand::resizeEvent(QResizeEvent*) {
    Relayout();
}

void TMenuBand::childEvent(QChildEvent* event) {
    if (event->added() && event->child()->isWidgetType())
        event->child()->installEventFilter(this);
    QWidget::childEvent(event);
}

bool TMenuBand::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
        Relayout();
    return QWidget::eventFilter(watched, event);
}

} // namespace ostero::ui
