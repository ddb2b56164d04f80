#include "ui/pages/Toolbar.h"

#include "pictures/Pictures.h"
#include "ui/shell/ImageButton.h"

#include <QAbstractButton>
#include <QChildEvent>
#include <QHBoxLayout>
#include <QPainter>

#include <cmath>
#include <utility>

namespace ostero::ui {

namespace {

// The picture of a toolbar button: an icon-list entry where one fits, else a toolbar picture
// of its own.
QImage ToolButtonPicture(const QString& name) {
    static const std::pair<const char*, int> kIcons[] = {
        {"ImageButtonOpenReport", 38},    // Document
        {"ImageButtonSearch", 17},        // Ident: a magnifier
        {"ImageButtonConnect", 28},       // two screens talking
        {"ImageButtonSysInfoConfig", 33}, // Tools
        {"ImageButtonSysInfoPower", 81},  // Power
        {"ImageButtonRemoteDesktop", 71}, // Monitor
    };
    static const std::pair<const char*, int> kTools[] = {
        {"ImageButtonReportSave", pictures::tiSave},
        {"ImageButtonSysInfoSave", pictures::tiSave},
        {"ImageButtonReportCompare", pictures::tiCompare},
        {"ImageButtonSysInfoCompare", pictures::tiCompare},
        {"ImageButtonSysInfoCloseCompare", pictures::tiCloseCompare},
        {"ImageButtonSearchNext", pictures::tiFindNext},
        {"ImageButtonPreviousDiff", pictures::tiPrevious},
        {"ImageButtonSysInfoPreviousDiff", pictures::tiPrevious},
        {"ImageButtonNextDiff", pictures::tiNext},
        {"ImageButtonSysInfoNextDiff", pictures::tiNext},
    };
    for (const auto& [button, icon] : kIcons)
        if (name == QLatin1String(button))
            return pictures::IconImage(icon);
    for (const auto& [button, tool] : kTools)
        if (name == QLatin1String(button))
            return pictures::ToolImage(tool);
    return {};
}

} // namespace

TGradientToolbar::TGradientToolbar(QWidget* parent) : QWidget(parent) {
    setFixedHeight(28);
    auto* bar = new QHBoxLayout(this);
    bar->setContentsMargins(2, 0, 2, 0);
    bar->setSpacing(0);
    bar->addStretch(1);
}

QToolButton* TGradientToolbar::AddButton(const char* name) {
    auto* button = new TImageButton(this);
    button->setObjectName(name);
    // Flat on the toolbar's own gradient: the face shows under the pointer and when pressed.
    button->setAutoRaise(true);
    button->SetColor(palette().color(QPalette::Light));
    button->SetGradientColor(palette().color(QPalette::Dark));
    button->SetMargin(4);
    button->SetAutoWidth(true);
    button->SetPicture(ToolButtonPicture(name));
    // Before the stretch that fills the rest of the bar.
    auto* bar = static_cast<QHBoxLayout*>(layout());
    bar->insertWidget(bar->count() - 1, button);
    return button;
}

void TGradientToolbar::childEvent(QChildEvent* event) {
    // Added while still being made, so not yet known as a button.
    if (event->added() && event->child()->isWidgetType())
        event->child()->installEventFilter(this);
    QWidget::childEvent(event);
}

bool TGradientToolbar::eventFilter(QObject* watched, QEvent* event) {
    if ((event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) &&
        qobject_cast<QAbstractButton*>(watched) != nullptr) {
        bool any = false;
        for (const QAbstractButton* button :
             findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
            any |= !button->isHidden();
        setVisible(any);
    }
    return QWidget::eventFilter(watched, event);
}

void TGradientToolbar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor from = palette().color(QPalette::Light);
    const QColor to = palette().color(QPalette::Dark);
    const int h = height();
    // Rows 0..h: the blend reaches the shadow colour exactly one row below the panel.
    for (int row = 0; row <= h; ++row) {
        const double t = h > 0 ? static_cast<double>(row) / h : 0.0;
        const auto blend = [t](int a, int b) {
            return static_cast<int>(std::nearbyint(a + (b - a) * t)); // halves to even
        };
        painter.fillRect(0, row, width(), 1,
                         QColor(blend(from.red(), to.red()), blend(from.green(), to.green()),
                                blend(from.blue(), to.blue())));
    }
    if (Overlay)
        Overlay(painter);
}

} // namespace ostero::ui
