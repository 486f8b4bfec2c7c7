// What the game reads from the profile service and the picture host: token replies, random-user
// replies and picture bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/assets/ImageConversion.h"
#include "versus/ProfileWebService.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    HttpResponse reply;
    reply.responseCode = 200;
    reply.text.assign(reinterpret_cast<const char*>(data), size);
    ProfileWebService::ReadToken(reply);
    for (int count : {1, 4, 7}) ProfileWebService::ReadRandomUsers(reply, count);
    Texture2D texture(100, 100);
    ImageConversion::LoadImage(texture, reply.text);
    return 0;
}
