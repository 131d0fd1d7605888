/*
 * Checks the fixed fallback build record, the record filled from the build configuration macros,
 * and the text forms of ViewType and NotImplementedException.
 */
#include "foundation/logging/not_implemented_exception.h"
#include "foundation/text/view_type.h"
#include "foundation/versions/zd_build_version.h"

#include "zd_build_config.h"

#include <gtest/gtest.h>

TEST(ZDBuildVersion, DefaultAndCurrentRecords)
{
    const ZDBuildVersion &fallback = ZDBuildVersion::defaultVersion();
    EXPECT_EQ(fallback.buildName, "unknown");
    EXPECT_EQ(fallback.buildStamp, "Build 1970-01-01 - 00:00:00");
    EXPECT_EQ(fallback.revision, "Revision 0");
    EXPECT_EQ(fallback.version, "Version 0.0.0");

    const ZDBuildVersion &current = ZDBuildVersion::current();
    EXPECT_EQ(current.buildName, ZD_BUILD_NAME);
    // The date and time macros are joined into "Build <date> - <time>"; each other field is its
    // macro after a label.
    EXPECT_EQ(current.buildStamp, QString("Build %1 - %2").arg(ZD_BUILD_DATE, ZD_BUILD_TIME));
    EXPECT_EQ(current.revision, QString("Revision ") + ZD_BUILD_REVISION);
    EXPECT_EQ(current.version, QString("Version ") + ZD_BUILD_VERSION);
}

TEST(SharedRecords, TextForms)
{
    EXPECT_EQ(toString(ViewType::form), "ViewType.form");
    EXPECT_EQ(toString(ViewType::cell), "ViewType.cell");
    // With no message the text reads "message=null", and what() gives the same form as toString.
    EXPECT_EQ(NotImplementedException().toString(), "NotImplementedException: message=null");
    EXPECT_STREQ(NotImplementedException("export").what(), "NotImplementedException: message=export");
}
