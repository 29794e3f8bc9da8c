/*
 * Checks that a sink set with setMessageBoxSink() receives the messages unchanged and in order.
 */
#include "MessageBox.h"

#include <QStringList>
#include <gtest/gtest.h>

TEST(MessageBoxTest, MessagesGoToTheSink)
{
    QStringList shown;
    const MessageBoxSink previous = setMessageBoxSink([&](const QString& m) { shown << m; });
    MessageBox(QStringLiteral("error opening db"));
    MessageBox(QStringLiteral("Error saving PDF"));
    EXPECT_EQ(shown, QStringList({ QStringLiteral("error opening db"), QStringLiteral("Error saving PDF") }));
    // The sink refers to the local list, so it must not outlive this test.
    setMessageBoxSink(previous);
}
