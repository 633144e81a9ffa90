// Delivery rules of the listener list, without a network.

#include "ConnectionTestSupport.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using sktest::RecordingListener;

// Removes itself from the connection when destroyed, as screens do; the storage
// outlives it in the tests so that a call after destruction is seen, not a crash.
class SelfRemovingListener : public RecordingListener {
public:
    // Registration happens in the constructor, so this listener's place in the delivery order is
    // set by when it is built relative to the other addListener calls.
    SelfRemovingListener(ServerConnection& connection, int& callsAfterDestruction)
        : connection_(connection), callsAfterDestruction_(callsAfterDestruction) {
        connection_.addListener(this);
    }
    // Removal comes first, so the connection forgets the entry before the flag is set. The flag
    // stays readable only because the tests' std::optional keeps the storage after reset.
    ~SelfRemovingListener() {
        connection_.removeListener(this);
        destroyed_ = true;
    }
    // A call arriving after destruction is counted instead of recorded, so a test can assert on a
    // number rather than crash.
    void onMessage(std::string line) override {
        if (destroyed_) {
            ++callsAfterDestruction_;
            return;
        }
        RecordingListener::onMessage(line);
    }

private:
    ServerConnection& connection_;
    int& callsAfterDestruction_;
    bool destroyed_ = false;
};

// Order follows the addListener calls, not the declarations: b is added first, so it gets "1"
// before a. Once b is removed, only a gets "2", which gives b1, a1, a2.
TEST(Dispatch, ListenersGetEachLineInRegistrationOrder) {
    ServerConnection connection;
    std::vector<std::string> order;
    RecordingListener a;
    RecordingListener b;
    a.onLine = [&](const std::string& line) { order.push_back("a" + line); };
    b.onLine = [&](const std::string& line) { order.push_back("b" + line); };
    connection.addListener(&b);
    connection.addListener(&a);
    connection.dispatch("1");
    connection.removeListener(&b);
    connection.dispatch("2");
    EXPECT_EQ(order, (std::vector<std::string>{"b1", "a1", "a2"}));
}

// killer is registered before victim. While HW is delivered, killer destroys victim, which removes
// itself before the connection reaches it. The counter staying at 0 shows the removed entry is
// skipped.
TEST(Dispatch, ListenerDestroyedByAnotherDuringDeliveryIsNotCalled) {
    ServerConnection connection;
    int callsAfterDestruction = 0;
    RecordingListener killer;
    std::optional<SelfRemovingListener> victim;
    connection.addListener(&killer);
    victim.emplace(connection, callsAfterDestruction);
    killer.onLine = [&](const std::string&) { victim.reset(); };
    connection.dispatch("HW");
    EXPECT_EQ(callsAfterDestruction, 0);
    EXPECT_EQ(killer.lines, std::vector<std::string>{"HW"});
}

// The first entry destroys itself inside its own callback. The listener after it must still get
// both lines, so a removal during delivery does not make the loop skip its neighbour.
TEST(Dispatch, ListenerThatDestroysItselfIsNotCalledAgainAndTheOthersStillAre) {
    ServerConnection connection;
    int callsAfterDestruction = 0;
    std::optional<SelfRemovingListener> self;
    self.emplace(connection, callsAfterDestruction);
    RecordingListener after;
    connection.addListener(&after);
    self->onLine = [&](const std::string&) { self.reset(); };
    connection.dispatch("HC{}");
    connection.dispatch("PT{}");
    EXPECT_EQ(callsAfterDestruction, 0);
    EXPECT_EQ(after.lines, (std::vector<std::string>{"HC{}", "PT{}"}));
}

// added is registered while "open" is being delivered and must get only "next". An entry added
// mid-delivery is not reached for the line that is being delivered.
TEST(Dispatch, ListenerAddedDuringADeliveryGetsLaterLinesOnly) {
    ServerConnection connection;
    RecordingListener first;
    RecordingListener added;
    first.onLine = [&](const std::string& line) {
        if (line == "open") {
            connection.addListener(&added);
        }
    };
    connection.addListener(&first);
    connection.dispatch("open");
    connection.dispatch("next");
    EXPECT_EQ(added.lines, std::vector<std::string>{"next"});
}

TEST(Dispatch, NewListenerAtTheAddressOfARemovedOneIsNotTakenForIt) {
    // A listener replaced during a delivery may be rebuilt at the same address; the
    // new one must not get the line that caused the replacement.
    ServerConnection connection;
    int callsAfterDestruction = 0;
    RecordingListener replacer;
    std::optional<SelfRemovingListener> screen;
    connection.addListener(&replacer);
    screen.emplace(connection, callsAfterDestruction);
    // The address is kept so that the test can later prove the rebuilt listener really reused the
    // same storage; otherwise the test would not exercise address reuse at all.
    const SelfRemovingListener* firstAddress = &*screen;
    replacer.onLine = [&](const std::string& line) {
        if (line == "HW") {
            screen.reset();
            screen.emplace(connection, callsAfterDestruction);
        }
    };
    connection.dispatch("HW");
    // The rebuilt listener at the same address has an empty record, so HW was not delivered to it,
    // even though its address matches the entry removed during that delivery.
    ASSERT_EQ(&*screen, firstAddress);
    EXPECT_TRUE(screen->lines.empty());
    connection.dispatch("next");
    EXPECT_EQ(screen->lines, std::vector<std::string>{"next"});
}

// No connect was ever called, so poll has nothing to read and reports no disconnection: there was
// no connection to lose.
TEST(Dispatch, PollWithoutAConnectionReturnsAtOnce) {
    ServerConnection connection;
    RecordingListener listener;
    connection.addListener(&listener);
    connection.poll();
    EXPECT_TRUE(listener.lines.empty());
    EXPECT_EQ(listener.disconnections, 0);
    EXPECT_FALSE(connection.isConnected());
}

} // namespace
