/*
 * Tests splitFilterValue and hasOperatorWord. The first operator word that is not the first word
 * decides the mode, and the value is split only at that operator, so the other operator stays
 * inside the terms. Quotes keep spaces and operators inside one term, and outside quotes runs of
 * whitespace shrink to one space.
 */
#include "browse/FilterTerms.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct SplitCase {
    const char *value;
    bool orMode;
    QStringList terms;
};

TEST(FilterTerms, SplitsValuesIntoTermsAtTheDecidingOperator) {
    // Worked cases: in "rent or fees and dues", "or" decides and "fees and dues" stays one term.
    // Tab and CR count as whitespace, empty terms are kept ("a or  or b"), and an empty value
    // gives a single empty term.
    const SplitCase cases[] = {
        {"coffee or tea", true, {"coffee", "tea"}},
        {"gas and station", false, {"gas", "station"}},
        {"rent or fees and dues", true, {"rent", "fees and dues"}},
        {"fees and dues or rent", false, {"fees", "dues or rent"}},
        {"null or rent", true, {"null", "rent"}},
        {"  big   sale  ", false, {"big sale"}},
        {"\"a  b\"", false, {"a  b"}},
        {"\"coffee or\" tea", false, {"coffee or tea"}},
        {"or coffee", false, {"or coffee"}},  // the first word is never an operator
        {"or or tea", true, {"or", "tea"}},
        {"Coffee OR Tea", true, {"Coffee", "Tea"}},  // operators are found in any case
        {"coffee or", true, {"coffee", ""}},
        {"a or  or b", true, {"a", "", "b"}},
        {"\"open quote", false, {"open quote"}},
        {"tab\tand\rcr", false, {"tab", "cr"}},
        {"", false, {""}},
    };
    const TwwFieldOperators operators;
    for (const SplitCase &c : cases) {
        SCOPED_TRACE(c.value);
        const FilterTerms split = splitFilterValue(c.value, operators);
        EXPECT_EQ(split.orMode, c.orMode);
        EXPECT_EQ(split.terms, c.terms);
    }
}

TEST(FilterTerms, SingleCharacterOperatorsAlsoEndWords) {
    TwwFieldOperators operators;
    operators.OrChar = "|";
    operators.AndChar = "&";
    EXPECT_EQ(splitFilterValue("coffee|tea", operators).terms, (QStringList{"coffee", "tea"}));
    EXPECT_TRUE(splitFilterValue("coffee|tea", operators).orMode);
    // "&" decides here, and the "|" left inside the second term is set off by spaces, giving
    // "station | x".
    EXPECT_EQ(splitFilterValue("gas&station|x", operators).terms, (QStringList{"gas", "station | x"}));
    EXPECT_EQ(splitFilterValue("\"a|b\"", operators).terms, (QStringList{"a|b"}));
}

TEST(FilterTerms, TellsWhetherAValueHoldsAnOperator) {
    const TwwFieldOperators operators;
    EXPECT_TRUE(hasOperatorWord("rent or fees", operators));
    EXPECT_TRUE(hasOperatorWord("gas AND station", operators));
    // An operator as the first word, or operator letters inside longer words, do not count.
    EXPECT_FALSE(hasOperatorWord("or rent", operators));
    EXPECT_FALSE(hasOperatorWord("orange andes", operators));
}

}  // namespace
