#pragma once

#include <QTimer>
#include <QWidget>

// The progress window's moving picture: a sheet travelling from one folder to the other,
// again and again, while a long operation runs. Drawn by the program itself.
class ProgressAnimation : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Frames = 16;

    explicit ProgressAnimation(QWidget *parent = nullptr);

    void start();
    void stop();
    bool running() const { return m_timer.isActive(); }
    int frame() const { return m_frame; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTimer m_timer;
    int m_frame = 0;
};
