#pragma once

#include <QString>
#include <QStringList>

// How the game puts a question or a message to the player.
class Prompter {
public:
    static constexpr int noAnswer = -1; // the program ended before the player answered

    virtual ~Prompter() = default;

    // A question with one to three answers, first to last as the buttons
    // stand; the index of the answer chosen, or noAnswer.
    virtual int ask(const QString& text, const QStringList& answers) = 0;
    // A message the player acknowledges with "OK".
    void tell(const QString& text) { ask(text, { QStringLiteral("OK") }); }
};
