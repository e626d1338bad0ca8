package com.korvanti.tambre.window;

import com.korvanti.tambre.TambreNative;
import javax.sound.sampled.AudioFormat;
import javax.sound.sampled.AudioSystem;
import javax.sound.sampled.LineUnavailableException;
import javax.sound.sampled.SourceDataLine;

/**
 * The game's sound on the desktop: an audio thread of its own pulls the library's mix
 * ({@link TambreNative#audio}) in pieces of a few milliseconds and writes them to a
 * {@code SourceDataLine}, whose small buffer paces it, so a pause is heard within a few hundredths of a
 * second. Without an output line the game runs silent.
 */
public final class AudioOut {
    public static final int RATE = 44100, CHANNELS = 2;
    // 5.8 ms a piece, 4 pieces in the line.
    private static final int PIECE_FRAMES = 256, LINE_FRAMES = 4 * PIECE_FRAMES;

    private final Thread thread = new Thread(this::run, "tambre-audio");
    private volatile boolean stopping;
    private volatile SourceDataLine line;

    private AudioOut() {}

    /** Starts the audio thread. */
    public static AudioOut start() {
        AudioOut out = new AudioOut();
        out.thread.setDaemon(true);
        out.thread.start();
        return out;
    }

    /** Stops the audio thread and closes the line; returns once it has. */
    public void stop() {
        stopping = true;
        SourceDataLine open = line;
        if (open != null) open.stop();
        try {
            thread.join(2000);
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    private void run() {
        AudioFormat format = new AudioFormat(RATE, 16, CHANNELS, true, false);
        SourceDataLine out;
        try {
            out = AudioSystem.getSourceDataLine(format);
            out.open(format, LINE_FRAMES * CHANNELS * 2);
        } catch (LineUnavailableException | IllegalArgumentException | SecurityException e) {
            System.err.println("window: no sound output (" + e.getMessage() + "): the game runs silent");
            return;
        }
        line = out;
        short[] pcm = new short[PIECE_FRAMES * CHANNELS];
        byte[] bytes = new byte[pcm.length * 2];
        out.start();
        while (!stopping) {
            TambreNative.audio(pcm, RATE, CHANNELS);
            for (int i = 0; i < pcm.length; ++i) {
                bytes[2 * i] = (byte) pcm[i];
                bytes[2 * i + 1] = (byte) (pcm[i] >> 8);
            }
            out.write(bytes, 0, bytes.length);
        }
        out.close();
    }
}
