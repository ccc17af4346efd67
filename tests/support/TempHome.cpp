/*
 * Points QUARDO_HOME at the test's temporary folder, then restores the earlier value.
 */
#include "TempHome.h"

void TempHome::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    m_previous = qgetenv("QUARDO_HOME");
    qputenv("QUARDO_HOME", m_dir.path().toLocal8Bit());
}

void TempHome::TearDown()
{
    qputenv("QUARDO_HOME", m_previous);
}
