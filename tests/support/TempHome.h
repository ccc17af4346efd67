#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// Fixture: points the data folder at a fresh, empty temporary folder for one test and
// restores the previous one afterwards.
class TempHome : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    QString home() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
};
