// Windows: TComm's port names and its exclusive hold on a port. The port tests need a COM port
// with something at its far end; scripts/test-windows.sh maps one onto the simulator's
// pseudo-terminal and names it in FW_TEST_COM_PORT.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "link/event_loop.h"
#include "link/serial_devices.h"
#include "link/serial_port.h"

namespace fw {
namespace {

// The device prefix is added to COM followed by digits, with two-digit and three-digit numbers
// included. A name that already carries the prefix is kept as it is. COM, COMx and a name with a
// trailing space are passed on untouched.
TEST(WindowsPortNames, ComNamesAsTypedReachEveryPort) {
    const std::pair<const char*, const char*> cases[] = {
        {"COM1", "\\\\.\\COM1"},         {"COM9", "\\\\.\\COM9"},
        {"COM10", "\\\\.\\COM10"},       {"COM256", "\\\\.\\COM256"},
        {"\\\\.\\COM7", "\\\\.\\COM7"},  {"COM", "COM"},
        {"COMx", "COMx"},                {"COM1 ", "COM1 "},
    };
    for (const auto& [typed, device] : cases) {
        EXPECT_EQ(TComm::DevicePath(typed), device) << typed;
    }
}

class WindowsPort : public ::testing::Test {
  protected:
    // Without a non-empty FW_TEST_COM_PORT the test is skipped, not failed, since there is no port
    // to open.
    void SetUp() override {
        const char* port = std::getenv("FW_TEST_COM_PORT");
        if (port == nullptr || *port == '\0')
            GTEST_SKIP() << "no COM port to test on (scripts/test-windows.sh maps one)";
        name = port;
    }
    std::string name;
    EventLoop loop;
};

// While one TComm holds the port, a second one fails with the fixed message, and detail() names
// the device path and why it failed. Once the first closes, the second can open.
TEST_F(WindowsPort, IsHeldExclusivelyUntilClosed) {
    TComm first(loop);
    first.SetCommName(name);
    ASSERT_NO_THROW(first.OpenPort());

    TComm second(loop);
    second.SetCommName(name);
    try {
        second.OpenPort();
        FAIL() << "a second open succeeded";
    } catch (const ECommsError& e) {
        EXPECT_STREQ(e.what(), "Error opening serial port");
        EXPECT_EQ(e.detail(), TComm::DevicePath(name) + ": in use by another program");
    }
    EXPECT_FALSE(second.IsOpen());
    // The holder itself is also refused a second open, with the already-opened error.
    EXPECT_THROW(first.OpenPort(), ECommsError);  // "This serial port already opened"

    first.ClosePort();
    EXPECT_NO_THROW(second.OpenPort());
    EXPECT_TRUE(second.IsOpen());
}

TEST_F(WindowsPort, IsListedBySystem) {
    const auto ports = ListSerialDevices();
    ASSERT_TRUE(ports.has_value());
    // The port is looked up under the name as typed, not under its device path.
    EXPECT_NE(std::find(ports->begin(), ports->end(), name), ports->end());
}

// No COM port is expected at 256, so the open fails. The detail carries the prefixed device path.
TEST(WindowsPortMissing, ReportsTheFixedMessage) {
    EventLoop loop;
    TComm comm(loop);
    comm.SetCommName("COM256");
    try {
        comm.OpenPort();
        FAIL() << "COM256 opened";
    } catch (const ECommsError& e) {
        EXPECT_STREQ(e.what(), "Error opening serial port");
        EXPECT_EQ(e.detail(), "\\\\.\\COM256: No such file or directory");
    }
}

}  // namespace
}  // namespace fw
