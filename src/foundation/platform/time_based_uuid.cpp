#include "time_based_uuid.h"

#include <QRandomGenerator>

#include <array>
#include <chrono>
#include <mutex>

namespace {

// 100-nanosecond intervals from the start of the Gregorian calendar (1582-10-15) to 1970-01-01.
constexpr quint64 kGregorianOffset = 0x01B21DD213814000ULL;

// The process's generator. The system's library asks a daemon over a socket and locks a clock
// file for every id; a run makes an id for every line of its log, on the worker and the window
// alike. The node is random with the multicast bit set (as the standard allows instead of a
// network address) and the clock sequence random, so ids of other processes do not collide;
// within the process the time stamp only ever grows.
class Generator {
public:
    Generator()
    {
        QRandomGenerator *random = QRandomGenerator::system();
        m_clockSequence = quint16(random->generate() & 0x3FFF);
        const quint64 node = random->generate64();
        for (int i = 0; i < 6; ++i)
            m_node[i] = quint8(node >> (8 * i));
        m_node[0] |= 0x01;
    }

    QString next()
    {
        using namespace std::chrono;
        const auto now = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
        quint64 stamp = quint64(now / 100) + kGregorianOffset;
        {
            std::lock_guard lock(m_mutex);
            if (stamp <= m_last)
                stamp = m_last + 1;
            m_last = stamp;
        }
        std::array<quint8, 16> bytes{};
        const quint32 timeLow = quint32(stamp);
        const quint16 timeMid = quint16(stamp >> 32);
        const quint16 timeHigh = quint16((stamp >> 48) & 0x0FFF) | 0x1000;  // version 1
        for (int i = 0; i < 4; ++i)
            bytes[i] = quint8(timeLow >> (24 - 8 * i));
        bytes[4] = quint8(timeMid >> 8);
        bytes[5] = quint8(timeMid);
        bytes[6] = quint8(timeHigh >> 8);
        bytes[7] = quint8(timeHigh);
        bytes[8] = quint8(((m_clockSequence >> 8) & 0x3F) | 0x80);  // the standard's variant
        bytes[9] = quint8(m_clockSequence);
        for (int i = 0; i < 6; ++i)
            bytes[10 + i] = m_node[i];

        static const char digits[] = "0123456789abcdef";
        QString text(36, Qt::Uninitialized);
        QChar *out = text.data();
        for (int i = 0; i < 16; ++i) {
            if (i == 4 || i == 6 || i == 8 || i == 10)
                *out++ = QLatin1Char('-');
            *out++ = QLatin1Char(digits[bytes[i] >> 4]);
            *out++ = QLatin1Char(digits[bytes[i] & 0x0F]);
        }
        return text;
    }

private:
    std::mutex m_mutex;
    quint64 m_last = 0;
    quint16 m_clockSequence = 0;
    std::array<quint8, 6> m_node{};
};

}  // namespace

QString timeBasedUuid()
{
    static Generator generator;
    return generator.next();
}
