/*
 * Answers the program's dialog questions from a queue of replies set up beforehand: each answer or
 * cancel call pushes a Reply of one kind to the back, and each dialog method records its Question
 * in m_asked and takes the front reply through next(). Replies must be queued in the order the
 * questions come. An empty queue or a reply of another kind is reported as a failure, and the
 * dialog acts as if closed or cancelled. Failures go to a reporter shared by every instance, or to
 * qWarning without one; setBusy only records each change.
 */
#include "ScriptedDialogs.h"

#include <QDebug>

namespace {

std::function<void(const QString &)> &reporter()
{
    // A function-local static, so one reporter serves every ScriptedDialogs and a new one replaces
    // the last.
    static std::function<void(const QString &)> r;
    return r;
}

void fail(const QString &what)
{
    if (reporter())
        reporter()(what);
    else
        qWarning().noquote() << what;
}

// Names a kind in failure messages.
QString kindName(ScriptedDialogs::Kind kind)
{
    switch (kind) {
    case ScriptedDialogs::Kind::Message:
        return QStringLiteral("message");
    case ScriptedDialogs::Kind::OpenFile:
        return QStringLiteral("open file");
    case ScriptedDialogs::Kind::SaveFile:
        return QStringLiteral("save file");
    case ScriptedDialogs::Kind::Font:
        return QStringLiteral("font");
    case ScriptedDialogs::Kind::Color:
        return QStringLiteral("colour");
    case ScriptedDialogs::Kind::Password:
        return QStringLiteral("access password");
    case ScriptedDialogs::Kind::Menu:
        return QStringLiteral("popup menu");
    }
    return {};
}

} // namespace

ScriptedDialogs::ScriptedDialogs() = default;

ScriptedDialogs::~ScriptedDialogs() = default;

void ScriptedDialogs::setFailureReporter(std::function<void(const QString &)> r)
{
    reporter() = std::move(r);
}

void ScriptedDialogs::answer(Answer answer)
{
    Reply r;
    r.kind = Kind::Message;
    r.answer = answer;
    m_queue.push_back(r);
}

void ScriptedDialogs::answerFile(const QString &path, int filterIndex)
{
    Reply r;
    r.kind = Kind::OpenFile;
    r.file = {path, filterIndex};
    m_queue.push_back(r);
}

void ScriptedDialogs::cancelFile()
{
    Reply r;
    r.kind = Kind::OpenFile;
    r.given = false;
    // Queued as an open-file reply, which next() also hands to saveFile.
    m_queue.push_back(r);
}

void ScriptedDialogs::answerFont(const FontSettings &font)
{
    Reply r;
    r.kind = Kind::Font;
    r.font = font;
    m_queue.push_back(r);
}

void ScriptedDialogs::cancelFont()
{
    Reply r;
    r.kind = Kind::Font;
    r.given = false;
    m_queue.push_back(r);
}

void ScriptedDialogs::answerColor(int32_t rgb)
{
    Reply r;
    r.kind = Kind::Color;
    r.color = rgb;
    m_queue.push_back(r);
}

void ScriptedDialogs::cancelColor()
{
    Reply r;
    r.kind = Kind::Color;
    r.given = false;
    m_queue.push_back(r);
}

void ScriptedDialogs::answerPassword(bool granted)
{
    Reply r;
    r.kind = Kind::Password;
    // The grant is kept in given, the same flag that marks a cancel.
    r.given = granted;
    m_queue.push_back(r);
}

void ScriptedDialogs::answerMenu(const QString &key)
{
    Reply r;
    r.kind = Kind::Menu;
    r.key = key;
    m_queue.push_back(r);
}

std::optional<ScriptedDialogs::Reply> ScriptedDialogs::next(Kind kind, const Question &question)
{
    // Recorded first, so a question that goes unanswered is still in m_asked.
    m_asked.append(question);
    // Open and save answers are queued alike.
    const Kind wanted = kind == Kind::SaveFile ? Kind::OpenFile : kind;
    const QString asked = kindName(kind) + QStringLiteral(" \"") + question.text + u'"';
    if (m_queue.empty()) {
        fail(QStringLiteral("unanswered question: ") + asked);
        return std::nullopt;
    }
    // A reply of the wrong kind is not taken: it stays at the front for the next question.
    if (m_queue.front().kind != wanted) {
        fail(QStringLiteral("question ") + asked + QStringLiteral(" met an answer for a ")
             + kindName(m_queue.front().kind));
        return std::nullopt;
    }
    Reply r = m_queue.front();
    m_queue.pop_front();
    return r;
}

Dialogs::Answer ScriptedDialogs::message(const QString &text, Buttons buttons, Icon icon,
                                         const QString &title)
{
    Question q;
    q.kind = Kind::Message;
    q.text = text;
    q.title = title;
    q.buttons = buttons;
    q.icon = icon;
    const auto r = next(Kind::Message, q);
    // The answer of a message closed without a choice: No for YesNo, Cancel for OkCancel, Ok
    // otherwise.
    const Answer closed = buttons == Buttons::YesNo ? Answer::No
                          : buttons == Buttons::OkCancel ? Answer::Cancel
                                                         : Answer::Ok;
    if (!r)
        return closed;
    // The reply is already taken, so a Yes queued for an OkCancel message is used up, reported and
    // gives Cancel.
    const bool fits = (buttons == Buttons::Ok && r->answer == Answer::Ok)
                      || (buttons == Buttons::OkCancel
                          && (r->answer == Answer::Ok || r->answer == Answer::Cancel))
                      || (buttons == Buttons::YesNo
                          && (r->answer == Answer::Yes || r->answer == Answer::No));
    if (!fits) {
        fail(QStringLiteral("message \"") + text + QStringLiteral("\" has no button for the answer queued"));
        return closed;
    }
    return r->answer;
}

std::optional<Dialogs::FileAnswer> ScriptedDialogs::openFile(const FileQuestion &question)
{
    Question q;
    q.kind = Kind::OpenFile;
    // The title names the question in m_asked and in failure messages.
    q.text = question.title;
    q.file = question;
    const auto r = next(Kind::OpenFile, q);
    if (!r || !r->given)
        return std::nullopt;
    return r->file;
}

std::optional<Dialogs::FileAnswer> ScriptedDialogs::saveFile(const FileQuestion &question)
{
    Question q;
    q.kind = Kind::SaveFile;
    q.text = question.title;
    q.file = question;
    const auto r = next(Kind::SaveFile, q);
    if (!r || !r->given)
        return std::nullopt;
    return r->file;
}

std::optional<FontSettings> ScriptedDialogs::chooseFont(const FontSettings &current)
{
    Question q;
    q.kind = Kind::Font;
    // The current font's name stands for the question in m_asked and failure messages.
    q.text = current.name;
    const auto r = next(Kind::Font, q);
    if (!r || !r->given)
        return std::nullopt;
    return r->font;
}

std::optional<int32_t> ScriptedDialogs::chooseColor(int32_t current)
{
    Question q;
    q.kind = Kind::Color;
    q.text = QString::number(current);
    const auto r = next(Kind::Color, q);
    if (!r || !r->given)
        return std::nullopt;
    return r->color;
}

bool ScriptedDialogs::accessPassword()
{
    Question q;
    q.kind = Kind::Password;
    const auto r = next(Kind::Password, q);
    // No reply counts as refused.
    return r && r->given;
}

QString ScriptedDialogs::popupMenu(const QList<MenuItem> &items)
{
    Question q;
    q.kind = Kind::Menu;
    QStringList keys;
    for (const MenuItem &item : items)
        keys << item.key;
    // The item keys joined by commas, "copy,paste" for two items, name the menu in messages.
    q.text = keys.join(u',');
    q.menu = items;
    const auto r = next(Kind::Menu, q);
    if (!r)
        return {};
    // Only an enabled item with the queued key is chosen; a queued empty key chooses nothing and
    // reports no failure.
    for (const MenuItem &item : items)
        if (item.key == r->key && item.enabled && !r->key.isEmpty())
            return r->key;
    if (!r->key.isEmpty())
        fail(QStringLiteral("popup menu \"") + q.text + QStringLiteral("\" has no enabled item ")
             + r->key);
    return {};
}

void ScriptedDialogs::setBusy(bool busy)
{
    m_busy = busy;
    // Every change is kept in order, so a repeated state is recorded twice.
    m_busyChanges.append(busy);
}
