package com.korvanti.tambre.window;

import com.korvanti.tambre.desktop.HostRecord;
import java.util.function.Consumer;

/**
 * The host's side of disableExitDialog(1). The lobby does not take the back key that closes it, so the
 * main menu's backButtonClicked comes in the same frame as the lobby's showOrHideAd(1002): that quit
 * question is not asked (a log line says so), and only that one. The skip ends with the frame, so
 * after a lobby closed by its own button the next back key on the menu asks as before. The calls and
 * the frame's end come on the game thread; every other call goes on to the host's own listener.
 */
public final class LobbyBackSkip implements HostRecord.Listener {
    public static final String SKIPPED =
            "PellowActivity.backButtonClicked: the back key closed the lobby, no quit question";
    private static final int LOBBY_CLOSED = 1002;

    private final HostRecord.Listener next;
    private final Consumer<String> log;
    private boolean armed, closing; // game thread

    public LobbyBackSkip(HostRecord.Listener next, Consumer<String> log) {
        this.next = next;
        this.log = log;
    }

    @Override
    public void called(String method, Object[] args) {
        switch (method) {
        case "disableExitDialog" -> armed = firstIs(args, 1);
        case "showOrHideAd" -> closing |= armed && firstIs(args, LOBBY_CLOSED);
        case "backButtonClicked" -> {
            if (closing) {
                armed = closing = false;
                log.accept(SKIPPED);
                return;
            }
        }
        default -> {}
        }
        next.called(method, args);
    }

    /** The frame native returned: a lobby closed in it no longer skips anything. */
    public void frameEnded() {
        if (closing) armed = closing = false;
    }

    private static boolean firstIs(Object[] args, int value) {
        return args.length > 0 && args[0] instanceof Integer n && n == value;
    }
}
