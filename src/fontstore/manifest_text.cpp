/*
 * Holds the built-in manifest as one raw string literal, which ParseManifest reads when Manifest()
 * is first called. A row ties one file in the font store to one staged place, so a font staged in
 * two plug-ins takes two rows that repeat its hash, size and store path. The parser does not
 * compare rows with each other, so when a font changes, both of its rows have to be edited
 * together. A malformed row is not noticed at compile time; it surfaces as an exception from
 * Manifest().
 */
#include "fontstore/manifest.h"

namespace fontstore {

// The view points into a string literal, which lives as long as the program, so callers may keep
// it or parts of it without copying. ParseManifest still copies the columns into strings, so its
// entries do not depend on this text.
std::string_view ManifestText() {
  return R"(# column 1: SHA-256 of the file (64 hexadecimal digits); column 2: size in bytes
# column 3: path of the file in the font store
# column 4: path where the file is staged in a plug-in's source tree
0888c09799d15610eaa839b7a63c7d89f2f59554d488523c8da5a45bd5f0a4ee  359927  harrow-grotesk/HarrowGrotesk-Regular.ttf        plugins/tidewell-verb/assets/fonts/HarrowGrotesk-Regular.ttf
0888c09799d15610eaa839b7a63c7d89f2f59554d488523c8da5a45bd5f0a4ee  359927  harrow-grotesk/HarrowGrotesk-Regular.ttf        plugins/marl-comp/assets/fonts/HarrowGrotesk-Regular.ttf
d084dd847e9e24fbf6c237795506ff1a75bbaeb6f1f954153ec0908b39620e83  148388  harrow-grotesk/HarrowGrotesk-Medium.ttf         plugins/tidewell-verb/assets/fonts/HarrowGrotesk-Medium.ttf
d084dd847e9e24fbf6c237795506ff1a75bbaeb6f1f954153ec0908b39620e83  148388  harrow-grotesk/HarrowGrotesk-Medium.ttf         plugins/marl-comp/assets/fonts/HarrowGrotesk-Medium.ttf
50b343f4a72be21fafdbc53fcb94aaf787d601d43c0635069018c1c29d533c0b  425620  harrow-grotesk/HarrowGrotesk-Bold.ttf           plugins/tidewell-verb/assets/fonts/HarrowGrotesk-Bold.ttf
50b343f4a72be21fafdbc53fcb94aaf787d601d43c0635069018c1c29d533c0b  425620  harrow-grotesk/HarrowGrotesk-Bold.ttf           plugins/marl-comp/assets/fonts/HarrowGrotesk-Bold.ttf
d7a85f81727a72e538879c43234c0b196f658c040633a3029512d317acbaa4bc  215937  harrow-grotesk/HarrowGrotesk-Italic.ttf         plugins/tidewell-verb/assets/fonts/HarrowGrotesk-Italic.ttf
d7a85f81727a72e538879c43234c0b196f658c040633a3029512d317acbaa4bc  215937  harrow-grotesk/HarrowGrotesk-Italic.ttf         plugins/marl-comp/assets/fonts/HarrowGrotesk-Italic.ttf
b9bd2ecd06dd09f7ee02e4e62be90a84df65899d031d83215b77fb2abbbc2e21  243245  tessel-mono/TesselMono-Regular.ttf              plugins/marl-comp/assets/fonts/TesselMono-Regular.ttf
b9bd2ecd06dd09f7ee02e4e62be90a84df65899d031d83215b77fb2abbbc2e21  243245  tessel-mono/TesselMono-Regular.ttf              plugins/oriel-eq/assets/fonts/TesselMono-Regular.ttf
770215628a184b37744115f57c16acc720c42e232b2f2abbb8f93517363dd0e4  165250  tessel-mono/TesselMono-Bold.ttf                 plugins/marl-comp/assets/fonts/TesselMono-Bold.ttf
770215628a184b37744115f57c16acc720c42e232b2f2abbb8f93517363dd0e4  165250  tessel-mono/TesselMono-Bold.ttf                 plugins/oriel-eq/assets/fonts/TesselMono-Bold.ttf
e9ac1fd30e01c4b789ebba096d0faaa5963e721c4abf5b7e28a3b2860fce74dc  351667  quarry-serif/QuarrySerif-Regular.ttf            plugins/sable-gate/assets/fonts/QuarrySerif-Regular.ttf
e9ac1fd30e01c4b789ebba096d0faaa5963e721c4abf5b7e28a3b2860fce74dc  351667  quarry-serif/QuarrySerif-Regular.ttf            plugins/tidewell-verb/assets/fonts/QuarrySerif-Regular.ttf
79684469e40d488cb7b6acfcb20abedb5f4b682b7aa1a75ff9ed3d6e1608878d  136393  quarry-serif/QuarrySerif-Semibold.ttf           plugins/sable-gate/assets/fonts/QuarrySerif-Semibold.ttf
79684469e40d488cb7b6acfcb20abedb5f4b682b7aa1a75ff9ed3d6e1608878d  136393  quarry-serif/QuarrySerif-Semibold.ttf           plugins/tidewell-verb/assets/fonts/QuarrySerif-Semibold.ttf
fdf8e1d710d339121c7eee8da9f9cb0a3a49d446f7085b672445c57d21a14d85   66391  kestrel-condensed/KestrelCondensed-Regular.ttf  plugins/oriel-eq/assets/fonts/KestrelCondensed-Regular.ttf
fdf8e1d710d339121c7eee8da9f9cb0a3a49d446f7085b672445c57d21a14d85   66391  kestrel-condensed/KestrelCondensed-Regular.ttf  plugins/sable-gate/assets/fonts/KestrelCondensed-Regular.ttf
9b009a54ffc215bb1362d3bf8ad8fc59c1a3bec762932993d698fcfedfa6c833  227988  kestrel-condensed/KestrelCondensed-Bold.ttf     plugins/oriel-eq/assets/fonts/KestrelCondensed-Bold.ttf
9b009a54ffc215bb1362d3bf8ad8fc59c1a3bec762932993d698fcfedfa6c833  227988  kestrel-condensed/KestrelCondensed-Bold.ttf     plugins/sable-gate/assets/fonts/KestrelCondensed-Bold.ttf
721a6b9a44a26131cd00493879910fb80a3963d297edfa6cbe3344e188493131  334106  fen-display/FenDisplay-Black.otf                plugins/tidewell-verb/assets/fonts/FenDisplay-Black.otf
721a6b9a44a26131cd00493879910fb80a3963d297edfa6cbe3344e188493131  334106  fen-display/FenDisplay-Black.otf                plugins/sable-gate/assets/fonts/FenDisplay-Black.otf
)";
}

}  // namespace fontstore
