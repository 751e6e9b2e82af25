#pragma once

#include <array>

// The welcome-gift screen's pictures. The game evicts them as one group when the screen goes; the
// resource generator draws every one of them. One list, so the two cannot drift apart.
inline constexpr std::array<const char*, 24> kLiBaoTextureNames = {
    "libao/xinzeng_bingxuejian.png",    "libao/xinzeng_canghongjian.png",
    "libao/xinzeng_gongjian.png",       "libao/xinzeng_huanying.png",
    "libao/xinzeng_kaishiyouxi.png",    "libao/xinzeng_lihe.png",
    "libao/xinzeng_poyuejian.png",      "libao/xinzeng_tongyong_anniu.png",
    "libao/xinzeng_tongyongkuang.png",  "libao/xinzeng_yun1.png",
    "libao/xinzeng_yun2.png",           "libao/xinzeng_ziti_bingxuejian.png",
    "libao/xinzeng_ziti_dakai.png",     "libao/xinzeng_ziti_canhongjian.png",
    "libao/xinzeng_ziti_gongjian.png",  "libao/xinzeng_ziti_haoduojinbi.png",
    "libao/xinzeng_ziti_huode.png",     "libao/xinzeng_ziti_jinbi.png",
    "libao/xinzeng_ziti_poyuejian.png", "libao/xinzeng_ziti_queding.png",
    "libao/xinzeng_ziti_shuzi.png",     "libao/xinzeng_ziti_juese4.png",
    "libao/xinzeng_ziti_juese2.png",    "libao/xinzeng_ziti_juese3.png",
};
