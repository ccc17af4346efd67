#include <gtest/gtest.h>

#include "ScriptedDialogs.h"

#include <QApplication>
#include <QTemporaryDir>

// Every test program starts with the data folder in a temporary folder of its own, so no
// test ever touches a user's files.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("QUARDO_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // A question that a test left unanswered fails that test.
    ScriptedDialogs::setFailureReporter(
        [](const QString &what) { ADD_FAILURE() << what.toStdString(); });
    return RUN_ALL_TESTS();
}
