// Tests which versions of Qt let a listing past the bound go once its thread has answered: only
// one whose gatherer was read. How the listings are kept and let go is tested with the share in
// share_window_test.cpp.
#include "folder_rule/kept_listings.h"

#include <QVersionNumber>
#include <gtest/gtest.h>

namespace {

TEST(KeptListingsTest, OnlyAQtWhoseGathererWasReadBoundsTheListings)
{
    const struct {
        QVersionNumber version;
        bool inTurn;
    } cases[] = {
        {QVersionNumber(6, 4, 2), true},  {QVersionNumber(6, 4, 0), false},
        {QVersionNumber(6, 4, 1), false}, {QVersionNumber(6, 4, 3), false},
        {QVersionNumber(6, 4), false},    {QVersionNumber(6, 5, 0), false},
        {QVersionNumber(6, 3, 2), false}, {QVersionNumber(7, 4, 2), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(listingsAnswerInTurn(c.version), c.inTurn) << c.version.toString().toStdString();
}

} // namespace
