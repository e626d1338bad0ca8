package com.korvanti.tambre.check;

import com.korvanti.tambre.PellowActivity;
import com.korvanti.tambre.TambreNative;
import com.korvanti.tambre.window.WindowHost;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;

/**
 * Plays a timed session in the window host for scripts/sound-check, which records what the host's
 * audio thread sends to the sound server. Each session line is "SECONDS tap X Y" (frame pixels),
 * "SECONDS sound N" (the activity's ControlSound) or "SECONDS end", SECONDS counted from the first
 * frame; the library's trace goes to TRACE_FILE, and the wall clock is fixed at CLOCK. Before the
 * start and while the music plays it also pulls the mix into a direct buffer itself: silence before,
 * sound during, and nothing written for a buffer or a channel count it cannot take.
 * usage: SoundCheck ASSETS WRITABLE SESSION_FILE TRACE_FILE CLOCK
 */
public final class SoundCheck {
    public static void main(String[] args) throws Exception {
        if (args.length != 5) {
            System.err.println("usage: SoundCheck ASSETS WRITABLE SESSION_FILE TRACE_FILE CLOCK");
            System.exit(2);
        }
        List<String> session = Files.readAllLines(Path.of(args[2]));
        ByteBuffer direct = ByteBuffer.allocateDirect(4 * 441).order(ByteOrder.nativeOrder());
        expect(TambreNative.audio(direct, 44100, 2) == 441 && loudest(direct) == 0, "silence before the start");
        expect(TambreNative.audio(ByteBuffer.allocate(64), 44100, 2) == 0, "a heap buffer is not written");
        expect(TambreNative.audio(new short[60], 44100, 3) == 0, "three channels are not made");
        TambreNative.trace(args[3]);
        TambreNative.reproducible(args[4]);
        WindowHost host = WindowHost.open(args[0], args[1], 960, 540, null);
        long deadline = System.currentTimeMillis() + 10_000;
        while (host.frames() == 0 && System.currentTimeMillis() < deadline) Thread.sleep(1);
        if (host.frames() == 0) {
            System.err.println("sound-check: the window host draws no frame");
            System.exit(1);
        }
        long start = System.nanoTime();
        boolean pulled = false;
        for (String line : session) {
            String[] words = line.trim().split("\\s+");
            if (words.length < 2) continue;
            long at = start + (long) (Double.parseDouble(words[0]) * 1e9);
            long wait = at - System.nanoTime();
            if (wait > 0) Thread.sleep(wait / 1_000_000, (int) (wait % 1_000_000));
            if (words[1].equals("sound") && !pulled) {
                pulled = true;
                // The menu's music plays: a pull of the host's own hears it (and takes that piece
                // from the audio thread, which a listener would not notice).
                expect(TambreNative.audio(direct, 44100, 2) == 441 && loudest(direct) > 0,
                        "the mix pulled into a direct buffer holds the music");
            }
            switch (words[1]) {
                case "tap" -> {
                    float x = Float.parseFloat(words[2]), y = Float.parseFloat(words[3]);
                    TambreNative.touch(TambreNative.ACTION_DOWN, 0, x, y);
                    Thread.sleep(17);
                    TambreNative.touch(TambreNative.ACTION_UP, 0, x, y);
                }
                case "sound" -> PellowActivity.ControlSound(Integer.parseInt(words[2]));
                case "end" -> host.close();
                default -> throw new IllegalArgumentException("sound-check: cannot play " + line);
            }
        }
        host.close();
        System.exit(host.awaitClosed(10_000) ? 0 : 1);
    }

    private static int loudest(ByteBuffer pcm) {
        int most = 0;
        for (int i = 0; i + 1 < pcm.capacity(); i += 2) most = Math.max(most, Math.abs(pcm.getShort(i)));
        return most;
    }

    private static void expect(boolean ok, String what) {
        if (ok) return;
        System.err.println("sound-check: FAIL " + what);
        System.exit(1);
    }
}
