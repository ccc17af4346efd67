#pragma once

#include "Dialogs.h"

#include <QList>

#include <deque>
#include <functional>

// Dialogs for tests: every question is recorded, and answered from a queue of answers given
// beforehand, in order. A question with no answer queued (or an answer of the wrong kind
// queued) is reported as a failure naming the question's text and answered Cancel / No /
// nothing, so a test never blocks.
//
//   ScriptedDialogs dialogs;
//   dialogs.answer(Dialogs::Answer::Yes);
//   page.deleteLog(dialogs);
//   EXPECT_EQ(dialogs.asked().front().text, "Delete ?");
class ScriptedDialogs : public Dialogs
{
public:
    enum class Kind { Message, OpenFile, SaveFile, Font, Color, Password, Menu };

    // What a window asked.
    struct Question
    {
        Kind kind = Kind::Message;
        QString text;  // the message, or the file dialog's title
        QString title; // the message box title
        Buttons buttons = Buttons::Ok;
        Icon icon = Icon::None;
        FileQuestion file;
        QList<MenuItem> menu;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;

    // ---- Answers, queued in the order the questions will come ----
    void answer(Answer answer);
    void answerFile(const QString &path, int filterIndex = 1); // open or save
    void cancelFile();
    void answerFont(const FontSettings &font);
    void cancelFont();
    void answerColor(int32_t rgb);
    void cancelColor();
    void answerPassword(bool granted);
    void answerMenu(const QString &key); // "" chooses nothing

    const QList<Question> &asked() const { return m_asked; }
    // Answers queued but never asked for.
    int unusedAnswers() const { return static_cast<int>(m_queue.size()); }
    bool busy() const { return m_busy; }
    // Every busy switch in order (true on, false off).
    const QList<bool> &busyChanges() const { return m_busyChanges; }

    // Where failures go. Test programs install one that fails the running test; without one a
    // failure is a warning in the log.
    static void setFailureReporter(std::function<void(const QString &)> reporter);

    Answer message(const QString &text, Buttons buttons, Icon icon, const QString &title) override;
    std::optional<FileAnswer> openFile(const FileQuestion &question) override;
    std::optional<FileAnswer> saveFile(const FileQuestion &question) override;
    std::optional<FontSettings> chooseFont(const FontSettings &current) override;
    std::optional<int32_t> chooseColor(int32_t current) override;
    bool accessPassword() override;
    QString popupMenu(const QList<MenuItem> &items) override;
    void setBusy(bool busy) override;

private:
    struct Reply
    {
        Kind kind = Kind::Message;
        bool given = true; // false: the user cancelled
        Answer answer = Answer::Ok;
        FileAnswer file;
        FontSettings font;
        int32_t color = 0;
        QString key;
    };

    // The next reply if it is of `kind`; reports a failure otherwise.
    std::optional<Reply> next(Kind kind, const Question &question);

    std::deque<Reply> m_queue;
    QList<Question> m_asked;
    bool m_busy = false;
    QList<bool> m_busyChanges;
};
