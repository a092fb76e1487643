/*
 * Builds, on first request, the configuration fonts are matched in. It first tries a small
 * configuration parsed from the embedded XML, with fonts loaded from the listed folders and
 * caches. If that fails, it falls back to fontconfig's full system configuration. The result is
 * held in a function-local static, so later calls return the same pointer, null included, and the
 * build runs once.
 */
#include "platform/gdi/font_configuration.h"

namespace prtwin::gdi {
namespace {

// The font folders and caches of a standard installation and of the user;
// the generic families in the order the common distributions prefer them;
// the hinting and synthetic styles the system's configuration sets.
constexpr char kConfiguration[] = R"(<?xml version="1.0"?>
<fontconfig>
  <dir>/usr/share/fonts</dir>
  <dir>/usr/local/share/fonts</dir>
  <dir prefix="xdg">fonts</dir>
  <dir>~/.fonts</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
  <alias><family>sans-serif</family>
    <prefer><family>DejaVu Sans</family><family>Liberation Sans</family></prefer></alias>
  <alias><family>serif</family>
    <prefer><family>DejaVu Serif</family><family>Liberation Serif</family></prefer></alias>
  <alias><family>monospace</family>
    <prefer><family>DejaVu Sans Mono</family><family>Liberation Mono</family></prefer></alias>
  <match target="pattern">
    <edit name="hintstyle" mode="append"><const>hintslight</const></edit>
  </match>
  <match target="font">
    <test name="slant"><const>roman</const></test>
    <test target="pattern" name="slant" compare="not_eq"><const>roman</const></test>
    <edit name="matrix" mode="assign"><times><name>matrix</name>
      <matrix><double>1</double><double>0.2</double><double>0</double><double>1</double></matrix>
    </times></edit>
    <edit name="slant" mode="assign"><const>oblique</const></edit>
    <edit name="embeddedbitmap" mode="assign"><bool>false</bool></edit>
  </match>
  <match target="font">
    <test name="weight" compare="less_eq"><const>medium</const></test>
    <test target="pattern" name="weight" compare="more_eq"><const>bold</const></test>
    <edit name="embolden" mode="assign"><bool>true</bool></edit>
    <edit name="weight" mode="assign"><const>bold</const></edit>
  </match>
</fontconfig>
)";

// Returns null after destroying the half-built configuration if parsing or font building fails, so
// only a complete configuration is ever returned.
FcConfig* BuildOwnConfiguration() {
  FcConfig* config = FcConfigCreate();
  if (!config) return nullptr;
  if (FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kConfiguration), FcTrue) &&
      FcConfigBuildFonts(config))
    return config;
  FcConfigDestroy(config);
  return nullptr;
}

// Only the fallback loads the system's whole configuration; it runs only when the embedded one
// fails.
FcConfig* BuildConfiguration() {
  if (FcConfig* own = BuildOwnConfiguration()) return own;
  return FcInitLoadConfigAndFonts();
}

}  // namespace

FcConfig* FontConfiguration() {
  // A function-local static is initialised once, even with concurrent first calls.
  static FcConfig* const config = BuildConfiguration();
  return config;
}

}  // namespace prtwin::gdi
