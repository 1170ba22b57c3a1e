#pragma once
#include "core/Prompt.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <optional>
#include <vector>

// Stands in for the user: answers every question from a queue and keeps what was asked.
// When the queue runs out an Ok box is answered Ok and any other box with `otherwise`.
class RecordingPrompt : public Prompt {
public:
    struct Asked {
        Kind kind;
        QString text;
        Buttons buttons;
    };

    Answer ask(Kind kind, const QString &text, Buttons buttons) override {
        asked.push_back({kind, text, buttons});
        if (answers.empty()) return buttons == Buttons::Ok ? Answer::Ok : otherwise;
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    // The input box: answered from `typed` (Cancel when it runs out), its caption and label kept.
    std::optional<QString> askText(const QString &caption, const QString &label, const QString &) override {
        inputBoxes.push_back(caption + " / " + label);
        if (typed.empty()) return std::nullopt;
        std::optional<QString> text;
        text.swap(typed.front());
        typed.pop_front();
        return text;
    }

    // The texts asked, in order.
    QStringList texts() const {
        QStringList list;
        for (const Asked &entry : asked) list << entry.text;
        return list;
    }

    std::deque<Answer> answers;
    Answer otherwise = Answer::No;
    std::vector<Asked> asked;
    std::deque<std::optional<QString>> typed;
    QStringList inputBoxes;
};
