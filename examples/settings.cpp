// Keeps two settings in a JSON file and reads them back: settings_example.exe file:///C:/users/me/settings.json
#include <cstdio>

#include "zorp/CError.h"
#include "zorp/CURI.h"
#include "zorp/IValueStoreManager.h"
#include "zorp/stringConv.h"

int main(int argc, char** argv) {
  using namespace zorp;
  // Exit codes: 2 for wrong usage, 1 for a caught exception, 0 for success.
  if (argc != 2) {
    std::fprintf(stderr, "usage: settings_example FILE_URI\n");
    return 2;
  }
  try {
    constexpr int32_t kReadWrite = kValueStoreRead | kValueStoreWrite;
    const P<IURI> file = makeObject<CURI>(String(argv[1]));
    const P<IValueStore> settings = getValueStoreManager()->createValueStore(file, kReadWrite);
    // Must come before the first use of `settings`, which would otherwise go through a null
    // pointer.
    if (!settings) throw CError("no value store serves " + file->toString());

    const P<IValueStore> audio = settings->openStore("audio", kReadWrite);
    audio->storeInt("volume", 7);
    settings->storeString("language", "deu");
    // Comes after both values are set, the nested store's included.
    settings->flush();

    // The fallbacks differ from the stored values, so a setting that was not found would show;
    // expected is "language deu, volume 7".
    std::printf("language %s, volume %d\n", toStdString(settings->loadString("language", "eng")).c_str(),
                audio->loadInt("volume", 10));
    return 0;
  } catch (const CException& error) {
    std::fprintf(stderr, "%s: %s\n", toStdString(error.getName()).c_str(), error.what());
    return 1;
  }
}
