// Labels: one per distinct target, numbered in signed target order.
#include "translator/labels.h"

#include <gtest/gtest.h>

namespace vsr::list {
namespace {

TEST(LabelTable, NumbersDistinctTargetsInSignedOrder) {
  LabelTable labels;
  labels.build({5, 40000, 0, 5, 0xFFFF});
  EXPECT_EQ(labels.size(), 4u);
  // 40000 and 0xFFFF are negative as 16-bit signed numbers.
  EXPECT_EQ(labels.number_of(40000), 1);
  EXPECT_EQ(labels.number_of(0xFFFF), 2);
  EXPECT_EQ(labels.number_of(0), 3);
  EXPECT_EQ(labels.number_of(5), 4);
  EXPECT_FALSE(labels.number_of(4).has_value());
}

TEST(LabelTable, TheComparisonIsSigned) {
  const LabelEntry low{-2, 0}, high{3, 0};
  EXPECT_EQ(compare_targets(&low, &high), -1);
  EXPECT_EQ(compare_targets(&high, &low), 1);
  EXPECT_EQ(compare_targets(&low, &low), 0);
}

TEST(LabelName, TenTimesTheNumberInThreeDigitsOrMore) {
  EXPECT_EQ(label_name(1), "L010");
  EXPECT_EQ(label_name(99), "L990");
  EXPECT_EQ(label_name(100), "L1000");
}

}  // namespace
}  // namespace vsr::list
