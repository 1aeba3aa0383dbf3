// The check language of the practice examples: a reading (a current or a voltage) is held against
// the number a teacher reads off the label, to the label's last digit (one hundredth of an ampere
// below 100 A, one ampere from there, one volt); a zero only by a zero. The values below are worked
// out from that rule.
#include "content/examples/gen/ExampleText.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

namespace {

struct CReadingCase {
    const char* quantity;
    double expected;
    double reading;
    bool holds;
};

// A drawing that shows fixed readings.
class CFixedReadings : public IExampleCheckTarget {
public:
    explicit CFixedReadings(std::map<std::string, double> values) : m_values(std::move(values)) {}
    void Step() override {}
    bool Operate(const std::string&, bool, int, std::string&) override { return true; }
    bool Read(const std::string& alias, const std::string& quantity, double& value, std::string& error) override
    {
        const auto it = m_values.find(alias + "." + quantity);
        if (it == m_values.end()) {
            error = "unknown";
            return false;
        }
        value = it->second;
        return true;
    }

private:
    std::map<std::string, double> m_values;
};

std::vector<CExampleCheck> CheckLines(std::initializer_list<const char*> lines)
{
    std::vector<CExampleCheck> checks;
    int line = 0;
    for (const char* text : lines) {
        CExampleCheck c;
        EXPECT_TRUE(SplitExampleWords(text, c.words));
        c.line = ++line;
        checks.push_back(c);
    }
    return checks;
}

} // namespace

// Last round's truncation showed 5.78 A for 5.79 A and 3.40 A for 3.41 A, and a check that allowed
// 2 % passed both: a reading one digit off the pinned label fails.
TEST(ExampleCheckLanguage, AReadingHoldsOnlyWhenTheLabelShowsThePinnedValue)
{
    const CReadingCase cases[] = {
        {"current", 5.79, 5.79, true},
        {"current", 5.79, 5.78, false}, // cut toward zero
        {"current", 5.79, 5.80, false},
        {"current", 3.41, 3.41, true},
        {"current", 3.41, 3.40, false}, // cut toward zero
        {"current", 3.41, 3.42, false},
        {"current", 1.93, 1.92, false},
        {"current", 5.79, 5.90, false}, // within the 2 % the check used to allow
        {"current", 5.79, 5.68, false},
        {"current", 5.79, 1100.0, false}, // a 2,200 W load on a 2 V supply
        {"current", 5.79, 0.01, false},
        {"current", 0.05, 0.05, true},
        {"current", 0.05, 0.04, false},
        {"current", 0.05, 0.06, false},
        {"current", 0.03, 0.02, false},
        // Zero is stopped or cut off: any current at all is something else.
        {"current", 0.0, 0.0, true},
        {"current", 0.0, 0.01, false},
        // From 100 A the label shows whole amperes.
        {"current", 150.0, 150.0, true},
        {"current", 150.0, 151.0, false},
        {"current", 150.0, 149.0, false},
        {"current", 100.0, 101.0, false},
        // Volts are shown whole.
        {"voltage", 380.0, 380.0, true},
        {"voltage", 380.0, 379.0, false},
        {"voltage", 380.0, 381.0, false},
        {"voltage", 24.0, 23.0, false},
        {"voltage", 220.0, 220.0, true},
        {"voltage", 0.0, 1.0, false},
    };
    for (const CReadingCase& c : cases)
        EXPECT_EQ(ExampleReadingHolds(c.quantity, c.expected, c.reading), c.holds)
            << c.quantity << " " << c.expected << " read as " << c.reading;
}

// A reading is rounded to the label's hundredth as a double, a pin is read from its decimal text:
// the two meet whatever binary fractions each carries.
TEST(ExampleCheckLanguage, ALabelsValueHoldsAgainstItsPinWrittenInDecimals)
{
    const std::tuple<const char*, double, const char*> cases[] = {
        {"current", 10.0 / 220.0, "0.05"},    {"current", 10.0 / 380.0, "0.03"},    {"current", 5.0 / 220.0, "0.02"},
        {"current", 60.0 / 220.0, "0.27"},    {"current", 750.0 / 220.0, "3.41"},   {"current", 2200.0 / 380.0, "5.79"},
        {"current", 2200.0 / 1140.0, "1.93"}, {"current", 4400.0 / 380.0, "11.58"}, {"voltage", 380.0, "380"},
    };
    for (const auto& [quantity, value, pin] : cases) {
        double expected = 0.0;
        ASSERT_TRUE(ReadExampleReading(pin, expected)) << pin;
        EXPECT_TRUE(ExampleReadingHolds(quantity, expected, ExampleShownReading(quantity, value))) << pin;
    }
}

// A pin with fewer digits than the label ("5.8" for "5.79A") could only be compared loosely: a
// check names each reading as the label shows it.
TEST(ExampleCheckLanguage, APinIsWrittenAsTheLabelShowsIt)
{
    for (const char* text : {"5.79", "0.05", "0", "0.00", "99.99"})
        EXPECT_TRUE(ExampleReadingWrittenAsShown("current", text)) << text;
    for (const char* text : {"5.8", "5.789", "1", "0.1", "100.00", "five"})
        EXPECT_FALSE(ExampleReadingWrittenAsShown("current", text)) << text;
    for (const char* text : {"150", "100"})
        EXPECT_TRUE(ExampleReadingWrittenAsShown("current", text)) << text;
    for (const char* text : {"380", "220", "0"})
        EXPECT_TRUE(ExampleReadingWrittenAsShown("voltage", text)) << text;
    for (const char* text : {"380.0", "379.6", "0.0"})
        EXPECT_FALSE(ExampleReadingWrittenAsShown("voltage", text)) << text;

    std::vector<std::string> errors;
    ValidateExampleChecks(CheckLines({"expect @m current 5.79", "expect @m current 5.8", "expect @m voltage 380.0",
                                      "expect @m current 0", "expect @m voltage 380"}),
                          {"m"}, {"current", "voltage"}, "x.rex", errors);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "x.rex:2: expect current 5.8 is not written as the label shows it (0.01 A below 100 A, 1 A "
                         "from there)");
    EXPECT_EQ(errors[1], "x.rex:3: expect voltage 380.0 is not written as the label shows it (1 V)");
}

TEST(ExampleCheckLanguage, AReadingIsTakenAsTheLabelShowsIt)
{
    const CReadingCase cases[] = {
        {"current", 10.0 / 220.0, 0.05, true},   // "0.05A"
        {"current", 2200.0 / 380.0, 5.79, true}, // "5.79A"
        {"current", 0.004, 0.0, true},           // "0.00A"
        {"current", 1100.4, 1100.0, true},       // "1100A"
        {"voltage", 379.6, 380.0, true},         // "380V"
    };
    for (const CReadingCase& c : cases)
        EXPECT_NEAR(ExampleShownReading(c.quantity, c.expected), c.reading, 1e-12) << c.expected;
}

TEST(ExampleCheckLanguage, AReadingIsADecimalNumberOfZeroOrMore)
{
    const std::pair<const char*, double> good[] = {{"5.79", 5.79}, {"380", 380.0}, {"0", 0.0}, {"0.05", 0.05}};
    for (const auto& [text, value] : good) {
        double v = -1.0;
        EXPECT_TRUE(ReadExampleReading(text, v)) << text;
        EXPECT_DOUBLE_EQ(v, value) << text;
    }
    for (const char* text : {"", ".", "-1", "1e3", "5,79", "1.2.3", "five", " 5"}) {
        double v = 0.0;
        EXPECT_FALSE(ReadExampleReading(text, v)) << text;
    }
    std::vector<std::string> errors;
    ValidateExampleChecks(CheckLines({"expect @m current 5.79", "expect @m voltage 380", "expect @m current five",
                                      "expect @m state 1.5"}),
                          {"m"}, {"current", "voltage", "state"}, "x.rex", errors);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "x.rex:3: expect current needs a number such as 5.79, not five");
    EXPECT_EQ(errors[1], "x.rex:4: expect needs a number, not 1.5");
}

// Last round's blocks read "expect @m current 1" and passed at 0.01 A and at 1,100 A alike.
TEST(ExampleCheckLanguage, ABlockFailsOnACurrentFarFromTheOneItPins)
{
    const auto checks =
        CheckLines({"expect @m current 5.79", "expect @c current 0.03", "expect @l current 0", "expect @m turning 1"});
    CFixedReadings right({{"m.current", 5.79}, {"c.current", 0.03}, {"l.current", 0.0}, {"m.turning", 1.0}});
    EXPECT_TRUE(RunExampleChecks(checks, right).empty());
    CFixedReadings wrong({{"m.current", 1100.0}, {"c.current", 0.05}, {"l.current", 0.01}, {"m.turning", 1.0}});
    const std::vector<std::string> failures = RunExampleChecks(checks, wrong);
    ASSERT_EQ(failures.size(), 3u);
    EXPECT_EQ(failures[0], "line 1: expect @m current 5.79, got 1100.00");
    EXPECT_EQ(failures[1], "line 2: expect @c current 0.03, got 0.05");
    EXPECT_EQ(failures[2], "line 3: expect @l current 0, got 0.01");
}

// A drawing whose labels cut the currents toward zero fails the block that pins them.
TEST(ExampleCheckLanguage, ABlockFailsOnAReadingOneHundredthOff)
{
    const auto checks = CheckLines(
        {"expect @m current 5.79", "expect @p current 3.41", "expect @s current 1.93", "expect @m voltage 380"});
    CFixedReadings right({{"m.current", 5.79}, {"p.current", 3.41}, {"s.current", 1.93}, {"m.voltage", 380.0}});
    EXPECT_TRUE(RunExampleChecks(checks, right).empty());
    CFixedReadings truncated({{"m.current", 5.78}, {"p.current", 3.40}, {"s.current", 1.92}, {"m.voltage", 379.0}});
    const std::vector<std::string> failures = RunExampleChecks(checks, truncated);
    ASSERT_EQ(failures.size(), 4u);
    EXPECT_EQ(failures[0], "line 1: expect @m current 5.79, got 5.78");
    EXPECT_EQ(failures[1], "line 2: expect @p current 3.41, got 3.40");
    EXPECT_EQ(failures[2], "line 3: expect @s current 1.93, got 1.92");
    EXPECT_EQ(failures[3], "line 4: expect @m voltage 380, got 379.00");
}
