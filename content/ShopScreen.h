#pragma once

class Shop;
class Transform;

// The shop panel over the lobby, hidden: tabs of balls, pin sets, lanes, coin packs and gem packs.
Shop* BuildShopScreen(Transform* canvas);
