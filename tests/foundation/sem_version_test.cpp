/*
 * Checks SemVersion parsing, printing and ordering, and VersionConstraint parsing and matching.
 * SemVersion splits major.minor.patch and the dot-separated pre-release and build parts, and keeps
 * the text it was parsed from; for the same bad text, tryParse returns empty and parse throws
 * std::invalid_argument. Constraints come in the kinds Any, Exact, Caret and Range, and each
 * prints a canonical text that parses back to an equal constraint. Matching is checked against
 * each kind, including pre-release versions close to a bound.
 */
#include "foundation/versions/sem_version.h"
#include "foundation/versions/version_constraint.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(SemVersion, ParsesPartsAndKeepsItsText)
{
    const SemVersion v = SemVersion::parse("1.4.2-beta.1+7.x");
    EXPECT_EQ(v.major(), 1u);
    EXPECT_EQ(v.minor(), 4u);
    EXPECT_EQ(v.patch(), 2u);
    EXPECT_EQ(v.preRelease(), QStringList({"beta", "1"}));
    EXPECT_EQ(v.build(), QStringList({"7", "x"}));
    EXPECT_EQ(v.toString(), "1.4.2-beta.1+7.x");
    EXPECT_EQ(SemVersion(2, 0, 0, {"rc", "1"}).toString(), "2.0.0-rc.1");
}

TEST(SemVersion, RejectsMalformedText)
{
    // Rejected cases include a missing patch, leading zeros in numbers and in numeric pre-release
    // parts, empty parts, surrounding blanks, a v prefix, a fourth number, a number too large for
    // a part, and a non-ASCII identifier.
    for (const char *bad : {"", "1", "1.2", "1.0", "v1.2.3", "1.2.3.4", "01.2.3", "1.2.3-", "1.2.3-01", "1.2.3+",
                            "1.2.3-a..b", " 1.2.3", "1.2.3 ", "1.2.x", "99999999999999999999.0.0", "1.2.3-ä"}) {
        EXPECT_FALSE(SemVersion::tryParse(bad).has_value()) << bad;
        EXPECT_THROW(SemVersion::parse(bad), std::invalid_argument) << bad;
    }
}

TEST(SemVersion, OrdersByPrecedence)
{
    // The precedence chain of semantic versioning 2.0.0, ascending.
    const QStringList chain = {"1.0.0-alpha", "1.0.0-alpha.1", "1.0.0-alpha.beta", "1.0.0-beta", "1.0.0-beta.2",
                               "1.0.0-beta.11", "1.0.0-rc.1", "1.0.0", "1.0.1", "1.1.0", "1.10.0", "2.0.0"};
    // Each pair of neighbours is checked with both operators and for inequality.
    for (int i = 0; i + 1 < chain.size(); ++i) {
        const SemVersion a = SemVersion::parse(chain[i]), b = SemVersion::parse(chain[i + 1]);
        EXPECT_LT(a, b) << chain[i].toStdString() << " < " << chain[i + 1].toStdString();
        EXPECT_GT(b, a);
        EXPECT_FALSE(a == b);
    }
    // Numeric identifiers compare by value (2 before 10), and any numeric identifier ranks below
    // an alphanumeric one.
    EXPECT_LT(SemVersion::parse("1.0.0-2"), SemVersion::parse("1.0.0-10"));
    EXPECT_LT(SemVersion::parse("1.0.0-99"), SemVersion::parse("1.0.0-a"));
}

TEST(SemVersion, BuildPartIsIgnoredForOrderButNotForEquality)
{
    // compare ignores build metadata but == does not, so a and b compare as 0 and are still
    // unequal.
    const SemVersion a = SemVersion::parse("1.0.0+1"), b = SemVersion::parse("1.0.0+2");
    EXPECT_EQ(SemVersion::compare(a, b), 0);
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a == SemVersion::parse("1.0.0+1"));
}

TEST(VersionConstraint, ParsesEachFormToItsCanonicalText)
{
    // The canonical text lists the lower bound first with single blanks, keeps only the tighter of
    // two bounds on the same side, and turns a range that allows a single version into Exact; e.g.
    // ">=1.0.0 >1.2.0 <3.0.0 <2.0.0" keeps >1.2.0 and <2.0.0.
    const struct {
        const char *text;
        VersionConstraint::Kind kind;
        const char *canonical;
    } cases[] = {
        {"any", VersionConstraint::Kind::Any, "any"},
        {"1.2.3", VersionConstraint::Kind::Exact, "1.2.3"},
        {"^1.2.3", VersionConstraint::Kind::Caret, "^1.2.3"},
        {">=1.0.0 <2.0.0", VersionConstraint::Kind::Range, ">=1.0.0 <2.0.0"},
        {"<2.0.0   >=1.0.0", VersionConstraint::Kind::Range, ">=1.0.0 <2.0.0"},
        {">= 1.0.0", VersionConstraint::Kind::Range, ">=1.0.0"},
        {">1.0.0 <=1.5.0", VersionConstraint::Kind::Range, ">1.0.0 <=1.5.0"},
        {">=1.0.0 >1.2.0 <3.0.0 <2.0.0", VersionConstraint::Kind::Range, ">1.2.0 <2.0.0"},
        {">=1.0.0 <=1.0.0", VersionConstraint::Kind::Exact, "1.0.0"},
        {"  ^0.3.1+4 ", VersionConstraint::Kind::Caret, "^0.3.1+4"},
    };
    for (const auto &c : cases) {
        const VersionConstraint v = VersionConstraint::parse(c.text);
        EXPECT_EQ(v.kind(), c.kind) << c.text;
        EXPECT_EQ(v.toString(), c.canonical) << c.text;
        // Round trip: parsing the canonical text must give an equal constraint.
        EXPECT_TRUE(VersionConstraint::parse(v.toString()) == v) << c.text;
    }
}

TEST(VersionConstraint, RejectsTextThatIsNoConstraint)
{
    // Empty ranges such as ">=2.0.0 <1.0.0" or ">1.0.0 <1.0.0" are rejected, and so are the tilde
    // and = forms, alternatives with || and text left after a constraint.
    for (const char *bad : {"", "   ", "anything", "^", "^1.2", "1.2", "=1.0.0", ">=", ">=1.0", "~1.0.0",
                            ">=2.0.0 <1.0.0", ">1.0.0 <1.0.0", "1.0.0 || 2.0.0", ">=1.0.0 junk"})
        EXPECT_THROW(VersionConstraint::parse(bad), std::invalid_argument) << bad;
}

TEST(VersionConstraint, MatchesVersions)
{
    // Caret allows versions up to the next change in the first non-zero part: ^1.2.3 below 2.0.0,
    // ^0.2.3 below 0.3.0, ^0.0.3 only 0.0.3; pre-releases of an excluded upper bound such as
    // 2.0.0-beta stay outside, and an exact match ignores build parts.
    const struct {
        const char *constraint;
        const char *version;
        bool allowed;
    } cases[] = {
        {"any", "0.0.1-dev", true},
        {"1.2.3", "1.2.3", true},
        {"1.2.3", "1.2.3+build", true},
        {"1.2.3", "1.2.4", false},
        {"^1.2.3", "1.2.3", true},
        {"^1.2.3", "1.9.9", true},
        {"^1.2.3", "1.2.2", false},
        {"^1.2.3", "2.0.0", false},
        {"^1.2.3", "2.0.0-beta", false},
        {"^0.2.3", "0.2.9", true},
        {"^0.2.3", "0.3.0", false},
        {"^0.0.3", "0.0.3", true},
        {"^0.0.3", "0.0.4", false},
        {">=1.0.0 <2.0.0", "1.0.0", true},
        {">=1.0.0 <2.0.0", "1.5.0-rc.1", true},
        {">=1.0.0 <2.0.0", "2.0.0", false},
        {">=1.0.0 <2.0.0", "2.0.0-rc.1", false},
        {">=2.0.0-alpha <2.0.0", "2.0.0-beta", true},
        {">=1.0.0 <2.0.0", "0.9.9", false},
        {">1.0.0", "1.0.0", false},
        {">1.0.0", "1.0.1", true},
        {"<=1.0.0", "1.0.0", true},
        {"<2.0.0-beta", "2.0.0-alpha", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(VersionConstraint::parse(c.constraint).allows(SemVersion::parse(c.version)), c.allowed)
            << c.constraint << " / " << c.version;
}
