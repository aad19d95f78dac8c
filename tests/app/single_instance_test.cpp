// One copy of the program per user and display, with the lock and the socket in a folder of the
// test's own.
#include "app/qt/single_instance.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QSysInfo>
#include <array>

#include "app/temp_folder.h"

namespace tachlyn {
namespace {

using testing::TempFolder;

class SingleInstanceTest : public ::testing::Test {
 protected:
  // Runs the event loop until `raised` reaches `count`, five seconds at most.
  void WaitForRaises(int count) {
    const QDeadlineTimer deadline(5000);
    while (raised < count && !deadline.hasExpired())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }

  int argc_ = 1;
  std::array<char*, 2> argv_{const_cast<char*>("single_instance_test"), nullptr};
  QCoreApplication application_{argc_, argv_.data()};
  TempFolder folder;
  const QString place = QString::fromStdString(folder.Path("tachlyn-_0"));
  int raised = 0;
};

// Each later start asks the running copy to come to the front and is told to end; once the
// running copy has ended, the next start is the first again.
TEST_F(SingleInstanceTest, ASecondCopyBringsTheFirstToTheFrontAndEnds) {
  {
    SingleInstance first(place);
    ASSERT_TRUE(first.First());
    first.OnSecondStart([this] { ++raised; });
    for (int later = 1; later <= 2; ++later) {
      EXPECT_FALSE(SingleInstance(place).First()) << later;
      WaitForRaises(later);
      EXPECT_EQ(raised, later);
    }
  }
  EXPECT_TRUE(SingleInstance(place).First());
}

// A copy that died left its lock and its socket behind: the next start takes both over. Another
// display has a copy of its own.
TEST_F(SingleInstanceTest, WhatADeadCopyLeftIsTakenOverAndEachDisplayHasItsOwn) {
  QFile lock(place + ".lock");
  ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
  // A process id that cannot run, as QLockFile writes it: id, program, host.
  lock.write("2147483646\ntachlyn\n" + QSysInfo::machineHostName().toUtf8() + "\n");
  lock.close();
  QFile socket(place + ".socket");
  ASSERT_TRUE(socket.open(QIODevice::WriteOnly));
  socket.close();

  SingleInstance first(place);
  EXPECT_TRUE(first.First());
  EXPECT_TRUE(SingleInstance(QString::fromStdString(folder.Path("tachlyn-_1"))).First());
  first.OnSecondStart([this] { ++raised; });
  EXPECT_FALSE(SingleInstance(place).First());
  WaitForRaises(1);
  EXPECT_EQ(raised, 1);
}

}  // namespace
}  // namespace tachlyn
