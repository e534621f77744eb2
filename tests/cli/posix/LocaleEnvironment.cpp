#include "LocaleEnvironment.h"

#include <locale.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>

namespace pelnix::testing {

namespace {

// A German (comma) locale: the installed one, or one compiled into a folder
// of its own when the machine has only the locale sources, compiled once per
// run and removed at its end. Empty when neither is to be had.
std::vector<std::string> GermanLocaleEnvironment() {
    const std::vector<std::string> german = {"LC_ALL=de_DE.UTF-8"};
    if (locale_t comma = newlocale(LC_ALL_MASK, "de_DE.UTF-8", nullptr)) {
        freelocale(comma);
        return german;
    }
    struct TCompiledLocale {
        std::string Folder;
        TCompiledLocale() {
            char pattern[] = "/tmp/pelnix-locale-XXXXXX";
            if (!mkdtemp(pattern)) return;
            Folder = pattern;
            const std::string command =
                "localedef -i de_DE -f UTF-8 " + Folder + "/de_DE.UTF-8 >/dev/null 2>&1";
            if (std::system(command.c_str()) != 0) {
                std::filesystem::remove_all(Folder);
                Folder.clear();
            }
        }
        ~TCompiledLocale() {
            if (!Folder.empty()) std::filesystem::remove_all(Folder);
        }
    };
    static const TCompiledLocale compiled;
    if (compiled.Folder.empty()) return {};
    return {"LC_ALL=de_DE.UTF-8", "LOCPATH=" + compiled.Folder};
}

}  // namespace

std::vector<std::string> PlainLocaleEnvironment() { return {"LC_ALL=C"}; }

TCommaLocale::TCommaLocale() : environment_(GermanLocaleEnvironment()) {
    if (environment_.empty()) missing_ = "no de_DE.UTF-8 locale to be had";
}

TCommaLocale::~TCommaLocale() = default;

}  // namespace pelnix::testing
