/*
 * Lets the game take typed text from the browser through a nearly invisible HTML input element.
 * Starting text input places the element over the game's field and focuses it; its listeners then
 * pass text, composition and editing keys to the exported C functions, which forward them to
 * ax::TextInput. install() has to run before the game can reach this host.
 */
#include "PageTextInput.h"

#include <emscripten.h>

#include "scene/Director.h"

namespace arcshot_host {

namespace {

// clang-format off
// The element is made once; it sends what is typed to the exported functions below and is
// emptied after each piece, so the game's field holds the text, not the element.
EM_JS(void, arcshot_text_show, (double left, double top, double width, double height), {
    let input = document.getElementById("arcshot-text");
    if (!input) {
        input = document.createElement("input");
        input.id = "arcshot-text";
        input.type = "text";
        input.autocomplete = "off";
        input.setAttribute("autocapitalize", "off");
        input.setAttribute("spellcheck", "false");
        // The element is made almost transparent instead of hidden because a hidden one can't take
        // focus. iOS browsers zoom in on focused fields with text below 16px.
        input.style.cssText = "position:fixed;z-index:2;opacity:0.01;border:0;padding:0;" +
                              "font-size:16px;background:transparent;color:transparent";
        input.addEventListener("input", (e) => {
            if (e.isComposing) {
                // Unfinished text is reported by compositionupdate instead and must stay in the
                // element until the composition ends.
                return;
            }
            const text = input.value;
            input.value = "";
            if (text) {
                // One extra byte for the closing zero: "é" takes 2 + 1 = 3. The buffer is valid
                // only during the call.
                const size = lengthBytesUTF8(text) + 1, p = _malloc(size);
                stringToUTF8(text, p, size);
                _arcshot_text_insert(p);
                _free(p);
            }
        });
        input.addEventListener("compositionupdate", (e) => {
            const text = e.data || "", size = lengthBytesUTF8(text) + 1, p = _malloc(size);
            stringToUTF8(text, p, size);
            _arcshot_text_compose(p);
            _free(p);
        });
        // Clears the preview before inserting the final text, so the two never show together; a
        // cancelled composition has no text and inserts nothing.
        input.addEventListener("compositionend", (e) => {
            input.value = "";
            _arcshot_text_compose(0);
            const text = e.data || "";
            if (text) {
                const size = lengthBytesUTF8(text) + 1, p = _malloc(size);
                stringToUTF8(text, p, size);
                _arcshot_text_insert(p);
                _free(p);
            }
        });
        input.addEventListener("keydown", (e) => {
            if (e.key === "Backspace" && !e.isComposing) {
                // The element is kept empty, so Backspace has nothing to delete there and is sent
                // on as a call.
                e.preventDefault();
                _arcshot_text_delete();
            } else if ((e.key === "Enter" || e.key === "Escape") && !e.isComposing) {
                e.preventDefault();
                e.stopPropagation();
                _arcshot_text_finish();
            }
        });
        document.body.appendChild(input);
    }
    const ratio = window.devicePixelRatio || 1;
    input.style.left = (left / ratio) + "px";
    input.style.top = (top / ratio) + "px";
    input.style.width = Math.max(1, width / ratio) + "px";
    input.style.height = Math.max(1, height / ratio) + "px";
    input.style.display = "block";
    input.value = "";
    input.focus();
});

EM_JS(void, arcshot_text_hide, (), {
    const input = document.getElementById("arcshot-text");
    if (input) {
        input.blur();
        input.style.display = "none";
    }
});
// clang-format on

PageTextInput& host() {
    // The static object lives until the program ends, so the pointer given to setHost stays valid.
    static PageTextInput input;
    return input;
}

}  // namespace

void PageTextInput::install() {
    ax::TextInput::getInstance()->setHost(&host());
}

void PageTextInput::startTextInput(const ax::Rect& area) {
    ax::Rect w = ax::Director::getInstance()->convertToFrame(area);
    // These are frame pixels; the script divides them by the device pixel ratio, so 300 becomes
    // 150 CSS pixels at ratio 2.
    arcshot_text_show(w.origin.x, w.origin.y, w.size.width, w.size.height);
}

void PageTextInput::stopTextInput() {
    arcshot_text_hide();
}

}  // namespace arcshot_host

extern "C" {

EMSCRIPTEN_KEEPALIVE void arcshot_text_insert(const char* text) {
    ax::TextInput::getInstance()->insertText(text);
}

EMSCRIPTEN_KEEPALIVE void arcshot_text_compose(const char* text) {
    // Null comes from compositionend and means no composition.
    ax::TextInput::getInstance()->setCompositionText(text ? text : "");
}

EMSCRIPTEN_KEEPALIVE void arcshot_text_delete() {
    ax::TextInput::getInstance()->deleteBackward();
}

EMSCRIPTEN_KEEPALIVE void arcshot_text_finish() {
    ax::TextInput::getInstance()->finish();
}
}
