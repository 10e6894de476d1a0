/*
 * Passes changed options to the other wibs by suite broadcast: plain values travel in lParam, the
 * font as a shared block's token.
 */
#include "peer_sync.h"

#include <cstring>

#include "suite.h"

static_assert(sizeof(LOGFONTA) == kFontBlockSize, "the font block holds a whole LOGFONTA");

void TellOtherWibs(const WibState& wib, const std::vector<PeerValue>& values) {
    for (const PeerValue& v : values) SuiteBroadcast(wib.mainWnd, g_suiteMessage, v.code, static_cast<LPARAM>(v.value));
}

void TellOtherWibsFont(const WibState& wib) {
    SharedBlock block(kFontBlockSize);
    if (!block) return;  // no block, no exchange
    // The assertion above guarantees that this fills the block exactly.
    memcpy(block.data(), &wib.listFont, sizeof wib.listFont);
    SuiteBroadcast(wib.mainWnd, g_suiteMessage, UMC_SET_FONT, block.token());
}
