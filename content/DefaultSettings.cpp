#include "content/DefaultSettings.h"

nlohmann::json DefaultSettings() {
    nlohmann::json s = nlohmann::json::object();
    // Each subsystem adds its keys below, one block each.

    // Core services: report the network as reachable even with only loopback up.
    s["network.force"] = false;

    // Saved data and catalogue: the folder holding catalogue.json (empty: the source tree's content/).
    s["content.dir"] = "";

    // Profile web service and player pictures. The password has no default: ./dev.sh run makes one
    // for its local service; a build talking to another service gets it from that service's owner.
    s["profileService.base"] = "http://127.0.0.1:8480";
    s["profileService.pictureBase"] = "https://graph.facebook.com";
    s["profileService.account"] = "Strikewell";
    s["profileService.password"] = "";

    // Window and renderer: wait for the display's refresh; multisampling (0 for none, else 2 or 4);
    // texture filtering along slants (1 for none, up to 16; -1 lets the renderer choose).
    s["render.vsync"] = true;
    s["render.msaa"] = 4;
    s["render.anisotropy"] = -1;
    // Play: the faint aim line on the lane in front of a waiting ball.
    s["play.aimGuide"] = true;
    // Host bridge: the battle pass's product id at the payment service; the profile the desktop
    // demo host's Facebook login answers with.
    s["host.battlePassProductId"] = "pinfall.battlepass";
    s["host.demoFacebookId"] = "10000000000001";
    s["host.demoName"] = "Demo Player";

    // LAN play: the match connection's TCP port, the room announcements' UDP port and where they
    // are broadcast (127.255.255.255 keeps them on this machine).
    s["lan.tcpPort"] = 6678;
    s["lan.udpPort"] = 6677;
    s["lan.broadcast"] = "255.255.255.255";
    return s;
}
