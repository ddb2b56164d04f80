/*
 * Checks which maker homepage is chosen for a language code: the German site only for "DE", and
 * the international site for other codes, including an empty one. It also checks that
 * SafeLinkTarget returns the chosen address unchanged, so the view would open it.
 */
#include "support/MakerInfo.h"
#include "support/LinkPolicy.h"

#include <gtest/gtest.h>

#include <string>

using namespace ostero::support;

namespace {

struct THomepageCase {
    const char* Name;
    const char* LanguageCode;
    const char* Expected;
};

class MakerHomepageOf : public ::testing::TestWithParam<THomepageCase> {};

// The "Homepage" node is a link: the view opens it only when the link rule takes it.
TEST_P(MakerHomepageOf, GermanSiteOnlyForGermanAndALinkTheViewOpens) {
    const std::string homepage = maker::MakerHomepage(GetParam().LanguageCode);
    EXPECT_EQ(homepage, GetParam().Expected);
    EXPECT_EQ(SafeLinkTarget(homepage), homepage);
}

// The lambda turns each case's Name into the test's suffix, such as
// MakerInfo/MakerHomepageOf.GermanSiteOnlyForGermanAndALinkTheViewOpens/French.
INSTANTIATE_TEST_SUITE_P(MakerInfo, MakerHomepageOf,
                         ::testing::Values(THomepageCase{"German", "DE", maker::kMakerSiteGerman},
                                           THomepageCase{"English", "EN", maker::kMakerSite},
                                           THomepageCase{"French", "FR", maker::kMakerSite},
                                           THomepageCase{"NoLanguage", "", maker::kMakerSite}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Guards the cases above: if both constants were equal, the German case would pass whichever site
// was chosen.
TEST(MakerInfo, GermanAndInternationalSitesDiffer) {
    EXPECT_STRNE(maker::kMakerSiteGerman, maker::kMakerSite);
}

} // namespace
