#pragma once
// A main window under test on its system information page: the view, the session and the
// categories of the live tree.

#include "FormMainTest.h"

#include "report/ReportCompare.h"
#include "report/ReportTree.h"
#include "ui/report/ExtTreeView.h"
#include "ui/shell/SysInfoSession.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ostero::guitest {

class SysInfoFixture : public FormMainFixture {
protected:
    ui::TExtTreeView& View() { return Form_->SysInfoView(); }
    ui::TSysInfoSession& Session() { return Form_->SysInfoSession(); }

    // The image codes of the categories, in order.
    std::vector<int32_t> TopCodes() {
        std::vector<int32_t> codes;
        for (size_t i = 0; i < View().Tree().TopCount(); ++i)
            codes.push_back(View().Tree().Top(i)->ImageCode());
        return codes;
    }
    report::TTreeNode* Category(int32_t code) {
        for (size_t i = 0; i < View().Tree().TopCount(); ++i)
            if (View().Tree().Top(i)->ImageCode() == code)
                return View().Tree().Top(i);
        return nullptr;
    }
};

// The nodes of a compared tree that the navigation stops at, as "text (state)".
inline std::vector<std::string> Differences(const report::TReportTree& tree) {
    std::vector<std::string> found;
    for (const report::TTreeNode* n = tree.First(); n != nullptr; n = n->NextInTree())
        if (report::IsDifferenceState(n->StateIndex()))
            found.push_back(n->Text() + " (" + std::to_string(n->StateIndex()) + ")");
    return found;
}

} // namespace ostero::guitest
