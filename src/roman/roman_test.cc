/*
 * Checks nToRoman, which turns each value of an inclusive range into its numeral, and
 * nToRomanGetN. Zero gives the empty string. Values from 4000 to 9999 write their thousands digit
 * in its own letters before a standard numeral for the rest. A reversed range gives an empty list,
 * and a range reaching past 9999 throws std::out_of_range. The decode helpers read numerals back,
 * so that every value up to 9999 is checked without listing its numeral.
 */
#include "roman/roman.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

// A one-value range should give one numeral; the empty check keeps front() off an empty list, and
// "?" then matches no expected numeral.
std::string numeralOf(uint64_t value) {
  const NumeralList numerals = nToRoman(value, value, 0);
  EXPECT_EQ(1u, numerals.size());
  return numerals.empty() ? "?" : numerals.front();
}

TEST(NToRoman, ConvertsWorkedValues) {
  // Above 3999 the thousands digit stands apart: 4444 is MV (4) then CDXLIV, 6000 is VM (5 and one
  // M), 8888 is VMMM then DCCCLXXXVIII.
  const std::pair<uint64_t, const char*> kValues[] = {
      {1, "I"},
      {4, "IV"},
      {9, "IX"},
      {10, "X"},
      {14, "XIV"},
      {40, "XL"},
      {90, "XC"},
      {100, "C"},
      {400, "CD"},
      {900, "CM"},
      {1000, "M"},
      {1001, "MI"},
      {1994, "MCMXCIV"},
      {2024, "MMXXIV"},
      {4444, "MVCDXLIV"},
      {6000, "VM"},
      {8888, "VMMMDCCCLXXXVIII"},
      {9000, "MX"},
  };
  for (const auto& [value, numeral] : kValues) {
    EXPECT_EQ(numeral, numeralOf(value)) << value;
  }
}

// Each decimal position is tried at 3, 4, 5, 8 and 9, as is the change of thousands letters at
// 4000 and 5000.
TEST(NToRoman, HandlesEveryPositionAndLetterSetBoundary) {
  const std::pair<uint64_t, const char*> kBoundaries[] = {
      {0, ""},          {1, "I"},      {3, "III"},
      {4, "IV"},        {5, "V"},      {8, "VIII"},
      {9, "IX"},        {10, "X"},     {39, "XXXIX"},
      {40, "XL"},       {99, "XCIX"},  {100, "C"},
      {399, "CCCXCIX"}, {400, "CD"},   {401, "CDI"},
      {999, "CMXCIX"},  {1000, "M"},   {3999, "MMMCMXCIX"},
      {4000, "MV"},     {4001, "MVI"}, {4999, "MVCMXCIX"},
      {5000, "V"},      {5001, "VI"},  {9999, "MXCMXCIX"},
  };
  for (const auto& [value, numeral] : kBoundaries) {
    EXPECT_EQ(numeral, numeralOf(value)) << value;
  }
}

// Reads a numeral back by the usual rule: a letter before a larger one is
// subtracted. Knows nothing of decimal positions.
uint64_t decode(const std::string& numeral) {
  auto worth = [](char letter) -> uint64_t {
    switch (letter) {
      case 'I':
        return 1;
      case 'V':
        return 5;
      case 'X':
        return 10;
      case 'L':
        return 50;
      case 'C':
        return 100;
      case 'D':
        return 500;
      case 'M':
        return 1000;
      default:
        // Any other character adds a million, so a stray letter cannot read back as a value of
        // four digits.
        return 1'000'000;  // poisons the sum
    }
  };
  uint64_t total = 0;
  for (size_t i = 0; i < numeral.size(); ++i) {
    const uint64_t here = worth(numeral[i]);
    if (i + 1 < numeral.size() && here < worth(numeral[i + 1])) {
      total -= here;
    } else {
      total += here;
    }
  }
  return total;
}

// Reads a numeral of 4000 to 9999 back by position: the thousands digit in
// its own letters M, V and X (MV 4, V to VMMM 5 to 8, MX 9), then the
// hundreds, tens and units, which must be a standard numeral.
uint64_t decodeFrom4000(const std::string& numeral,
                        const std::regex& standard) {
  // The lookahead keeps the rest from starting with M, so every M after a V is counted in the
  // thousands group and none in the rest.
  static const std::regex kThousands("(MV|VM{0,3}|MX)((?!M).*)");
  std::smatch parts;
  if (!std::regex_match(numeral, parts, kThousands) ||
      !std::regex_match(parts[2].str(), standard)) {
    // No value from 4000 up is 0, so a numeral of the wrong shape fails the expectation.
    return 0;
  }
  const std::string thousands = parts[1];
  // Besides MV and MX, the group is V with zero to three Ms: "VMM" has 3 letters and so gives 4 +
  // 3 = 7.
  const uint64_t digit = thousands == "MV"   ? 4
                         : thousands == "MX" ? 9
                                             : 4 + thousands.size();
  return digit * 1000 + decode(parts[2]);
}

TEST(NToRoman, GivesNumeralsThatReadBackFromZeroTo9999) {
  // The canonical subtractive form: IV, IX, XL, XC, CD, CM and no letter
  // four times in a row.
  const std::regex canonical(
      "M{0,3}(CM|CD|D?C{0,3})(XC|XL|L?X{0,3})(IX|IV|V?I{0,3})");
  // The range starts at 0, so each value is also its own index in the list.
  const NumeralList numerals = nToRoman(0, 9999, 0);
  ASSERT_EQ(10000u, numerals.size());
  for (uint64_t value = 0; value <= 3999; ++value) {
    const std::string& numeral = numerals[static_cast<size_t>(value)];
    EXPECT_EQ(value, decode(numeral)) << numeral;
    EXPECT_TRUE(std::regex_match(numeral, canonical)) << numeral;
  }
  // These values fall outside the canonical pattern, so they are read by position.
  for (uint64_t value = 4000; value <= 9999; ++value) {
    const std::string& numeral = numerals[static_cast<size_t>(value)];
    EXPECT_EQ(value, decodeFrom4000(numeral, canonical)) << numeral;
  }
}

TEST(NToRoman, ListsEachValueOfTheRangeInOrder) {
  EXPECT_EQ((NumeralList{"", "I", "II", "III"}), nToRoman(0, 3, 0));
  EXPECT_EQ((NumeralList{"MMMCMXCIX", "MV", "MVI"}), nToRoman(3999, 4001, 0));
  EXPECT_EQ((NumeralList{"MVCMXCIX", "V", "VI"}), nToRoman(4999, 5001, 0));
  EXPECT_EQ((NumeralList{"VII"}), nToRoman(7, 7, 0));
  EXPECT_TRUE(nToRoman(8, 7, 0).empty());
  // A reversed range is empty even when it starts at UINT64_MAX, and nothing is thrown.
  EXPECT_TRUE(nToRoman(UINT64_MAX, 0, 0).empty());
  EXPECT_EQ(10000u, nToRoman(0, 9999, 0).size());
}

TEST(NToRoman, IgnoresTheMode) {
  const NumeralList plain = nToRoman(0, 9999, 0);
  EXPECT_EQ(plain, nToRoman(0, 9999, 1));
  EXPECT_EQ(plain, nToRoman(0, 9999, 2));
  EXPECT_EQ(plain, nToRoman(0, 9999, 255));
}

TEST(NToRoman, RefusesValuesWithoutANumeral) {
  // A single value past 9999 is enough for the whole range to throw.
  EXPECT_THROW(nToRoman(9999, 10000, 0), std::out_of_range);
  EXPECT_THROW(nToRoman(10000, 10000, 0), std::out_of_range);
  EXPECT_THROW(nToRoman(0, UINT64_MAX, 0), std::out_of_range);
  // A reversed range is empty whatever its bounds.
  EXPECT_TRUE(nToRoman(10001, 10000, 0).empty());
}

TEST(NToRomanGetN, IsAlwaysEmpty) {
  // Each pair of arguments tried gives an empty result.
  EXPECT_TRUE(nToRomanGetN(0, 0).empty());
  EXPECT_TRUE(nToRomanGetN(1, 3999).empty());
  EXPECT_TRUE(nToRomanGetN(UINT64_MAX, 0).empty());
}

}  // namespace
