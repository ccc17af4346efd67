#pragma once

// A child process of the test's, told what to do through one pipe and answering through the
// other: the child runs the body it is given with its ends of both and ends when the body
// returns. Header only.

#include <functional>

#include <signal.h>

#include <sys/wait.h>
#include <unistd.h>

class PipedChild
{
public:
    // `body` gets the end the child reads commands from and the end it writes reports to.
    // started() is false when the pipes or the fork failed.
    explicit PipedChild(const std::function<void(int commands, int reports)> &body)
    {
        int commands[2] = {-1, -1};
        int reports[2] = {-1, -1};
        if (::pipe(commands) != 0 || ::pipe(reports) != 0) {
            for (const int fd : {commands[0], commands[1], reports[0], reports[1]})
                if (fd >= 0)
                    ::close(fd);
            return;
        }
        m_child = ::fork();
        if (m_child == 0) {
            ::close(commands[1]);
            ::close(reports[0]);
            body(commands[0], reports[1]);
            ::_exit(0);
        }
        ::close(commands[0]);
        ::close(reports[1]);
        m_commands = commands[1];
        m_reports = reports[0];
    }
    // Closes the test's ends, so that a child that reads commands until there are none ends,
    // and waits for it.
    ~PipedChild()
    {
        closePipes();
        wait();
    }
    PipedChild(const PipedChild &) = delete;
    PipedChild &operator=(const PipedChild &) = delete;

    bool started() const { return m_child > 0; }
    // Where the test writes commands.
    int commands() const { return m_commands; }
    // Where the test reads reports.
    int reports() const { return m_reports; }

    // Ends the child at once and closes the test's ends.
    void kill()
    {
        if (m_child > 0)
            ::kill(m_child, SIGKILL);
        wait();
        closePipes();
    }
    // Waits for the child to end.
    void wait()
    {
        if (m_child > 0)
            ::waitpid(m_child, nullptr, 0);
        m_child = 0;
    }

private:
    void closePipes()
    {
        if (m_commands >= 0)
            ::close(m_commands);
        if (m_reports >= 0)
            ::close(m_reports);
        m_commands = -1;
        m_reports = -1;
    }

    pid_t m_child = 0;
    int m_commands = -1;
    int m_reports = -1;
};
