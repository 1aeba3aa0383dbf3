// The check language of the practice examples: a reading (a current or a voltage) is held against
// the number a teacher reads off the label, within 2 % of it or one unit of the last digit shown,
// whichever is larger; a zero only by a zero. The values below are worked out from that rule.
#include "content/examples/gen/ExampleText.h"

#include <gtest/gtest.h>

#include <map>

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

TEST(ExampleCheckLanguage, AReadingHoldsWithinTwoPercentOrOneUnitOfTheLastDigitShown)
{
    const CReadingCase cases[] = {
        // 2 % of 5.79 A is 0.1158 A, more than the 0.01 A of the last digit.
        {"current", 5.79, 5.79, true},
        {"current", 5.79, 5.90, true},
        {"current", 5.79, 5.68, true},
        {"current", 5.79, 5.91, false},
        {"current", 5.79, 5.67, false},
        {"current", 5.79, 1100.0, false}, // a 2,200 W load on a 2 V supply
        {"current", 5.79, 0.01, false},
        // 2 % of 0.05 A is 0.001 A: the last digit's 0.01 A counts.
        {"current", 0.05, 0.04, true},
        {"current", 0.05, 0.06, true},
        {"current", 0.05, 0.03, false},
        {"current", 0.05, 0.07, false},
        // Zero is stopped or cut off: any current at all is something else.
        {"current", 0.0, 0.0, true},
        {"current", 0.0, 0.01, false},
        // From 100 A the label shows whole amperes; 2 % of 150 A is 3 A.
        {"current", 150.0, 153.0, true},
        {"current", 150.0, 147.0, true},
        {"current", 150.0, 154.0, false},
        {"current", 100.0, 102.0, true},
        {"current", 100.0, 103.0, false},
        // Volts are shown whole: 2 % of 380 V is 7.6 V, of 24 V 0.48 V (less than 1 V).
        {"voltage", 380.0, 387.0, true},
        {"voltage", 380.0, 373.0, true},
        {"voltage", 380.0, 388.0, false},
        {"voltage", 380.0, 372.0, false},
        {"voltage", 24.0, 25.0, true},
        {"voltage", 24.0, 23.0, true},
        {"voltage", 24.0, 26.0, false},
        {"voltage", 0.0, 1.0, false},
    };
    for (const CReadingCase& c : cases)
        EXPECT_EQ(ExampleReadingHolds(c.quantity, c.expected, c.reading), c.holds)
            << c.quantity << " " << c.expected << " read as " << c.reading;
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
