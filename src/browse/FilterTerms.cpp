/*
 * Splits a filter value into terms joined by the or/and operator words. It is used both for
 * filtering and for the summary's "NOT (...)" wording. readWords tokenizes the value: a quoted
 * phrase becomes one word, a one-character operator stands alone even when glued to text, and any
 * other run of characters forms a word. The first operator word after the first word decides
 * whether the value is an or-list or an and-list, and only that word then splits terms.
 */
#include "browse/FilterTerms.h"

namespace {

// Operator strings longer than one character are never split out of text here; they count only as
// whole words, through isWord.
bool isSingleOperatorChar(QChar c, const TwwFieldOperators &operators) {
    return (operators.OrChar.size() == 1 && c == operators.OrChar.at(0)) ||
           (operators.AndChar.size() == 1 && c == operators.AndChar.at(0));
}

// Every character below 33 separates words. Skipping them all (not only blanks and tabs)
// guarantees that each round consumes input, so no value can stall the reader.
QStringList readWords(const QString &value, const TwwFieldOperators &operators) {
    QStringList words;
    const qsizetype n = value.size();
    qsizetype i = 0;
    while (true) {
        while (i < n && value.at(i).unicode() < 33) ++i;
        if (i >= n) break;
        // An unclosed quote takes the rest of the value as one word, and i then moves past the
        // end, which ends the loop.
        if (value.at(i) == '"') {
            qsizetype close = value.indexOf('"', i + 1);
            if (close < 0) close = n;
            words << value.mid(i + 1, close - i - 1);
            i = close + 1;
        } else if (isSingleOperatorChar(value.at(i), operators)) {
            words << QString(value.at(i));
            ++i;
        } else {
            qsizetype end = i;
            while (end < n && value.at(end).unicode() >= 33 && !isSingleOperatorChar(value.at(end), operators)) ++end;
            words << value.mid(i, end - i);
            i = end;
        }
    }
    return words;
}

// An empty operator word matches nothing, so an unset operator never splits a value.
bool isWord(const QString &word, const QString &operatorWord) {
    return !operatorWord.isEmpty() && word.compare(operatorWord, Qt::CaseInsensitive) == 0;
}

// Index of the first word after the first one that is an operator word, -1 when none is.
qsizetype decidingOperator(const QStringList &words, const TwwFieldOperators &operators) {
    for (qsizetype k = 1; k < words.size(); ++k)
        if (isWord(words[k], operators.OrChar) || isWord(words[k], operators.AndChar)) return k;
    return -1;
}

}  // namespace

// Example with OrChar "or": the value `red OR blue and green` reads as five words. The decider is
// "OR" at index 1, so orMode is set and the terms are "red" and "blue and green". With no operator
// word, the words are rejoined with single spaces into one term; an empty or blank value gives one
// empty term.
FilterTerms splitFilterValue(const QString &value, const TwwFieldOperators &operators) {
    const QStringList words = readWords(value, operators);
    FilterTerms result;
    const qsizetype decider = decidingOperator(words, operators);
    if (decider < 0) {
        result.terms << words.join(' ');
        return result;
    }
    const QString op = words[decider];
    result.orMode = isWord(op, operators.OrChar);
    QStringList current;
    for (qsizetype k = 0; k < words.size(); ++k) {
        // The k > 0 test keeps a leading word equal to the operator inside the first term, as
        // decidingOperator also starts at index 1.
        if (k > 0 && words[k].compare(op, Qt::CaseInsensitive) == 0) {
            result.terms << current.join(' ');
            current.clear();
        } else {
            current << words[k];
        }
    }
    result.terms << current.join(' ');
    return result;
}

bool hasOperatorWord(const QString &value, const TwwFieldOperators &operators) {
    return decidingOperator(readWords(value, operators), operators) >= 0;
}
