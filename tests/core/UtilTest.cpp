/*
 * Checks how Util fills numbered placeholders, first through the static Format and then through
 * Log on the shared instance, whose output is caught by a Debug listener.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Singleton.h"
#include "core/Util.h"
#include "engine/platform/Debug.h"

TEST(Util, FormatsNumberedPlaceholders) {
    struct Case {
        std::string format;
        std::vector<std::string> args;
        std::string expected;
    };
    // In {1}-{0}-{1} the numbers index the arguments from zero, in any order and repeatedly;
    // doubled braces yield a literal brace.
    const Case cases[] = {
        {"Find room:{0},Ip:{1}", {"Den", "192.168.0.7"}, "Find room:Den,Ip:192.168.0.7"},
        {"{1}-{0}-{1}", {"a", "b"}, "b-a-b"},
        {"{{0}} is {0}", {"x"}, "{0} is x"},
        {"{2} {x} {} {0", {"a"}, "{2} {x} {} {0"},  // nothing to put there: kept as written
        {"{99999999999999999999}", {"a"}, "{99999999999999999999}"},
        {"no placeholders", {}, "no placeholders"},
    };
    for (const Case& c : cases) EXPECT_EQ(Util::Format(c.format, c.args), c.expected) << c.format;
}

TEST(Util, LogWritesTheFormattedLineThroughTheSingleInstance) {
    std::vector<std::string> lines;
    Debug::SetEcho(false);
    int id =
        Debug::AddListener([&](const std::string& m, const std::string&, LogType) { lines.push_back(m); });
    Singleton<Util>::instance().Log("Find room:{0},Ip:{1},port {2}", "Den", std::string("10.0.0.2"), 6678);
    // The listener writes to the local lines by reference, so it must be gone before the test
    // returns.
    Debug::RemoveListener(id);
    Debug::SetEcho(true);
    EXPECT_EQ(lines, (std::vector<std::string>{"Find room:Den,Ip:10.0.0.2,port 6678"}));
}
