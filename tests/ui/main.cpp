// Runs the window tests inside the application object, offscreen, with the
// settings in a store of the tests' own so the user's own are never touched.
#include <gtest/gtest.h>

#include "SettingsStoreAccess.h"
#include "shell/PelnixApplication.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    TPelnixApplication app(argc, argv);
    test_settings::TPlace settings;
    return RUN_ALL_TESTS();
}
