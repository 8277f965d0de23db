/*
 * Decodes one field's stored bytes into text or a number, and encodes integers, decimals and unset
 * values back into a record, for every dBase type the reader meets. The field's bytes are first
 * cut out of the record by bytesDeValor, which also handles Visual FoxPro's NULL and length bits.
 * textoDeCampo then turns those bytes into text for any type. numeroDeCampo either parses that
 * text or, for N and F, the trimmed bytes in place. The encoders are the inverse for the types the
 * program writes, and each fills exactly the field's width in the caller's record buffer.
 */
#include "dbase_valores.h"

#include "error.h"
#include "texto.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

namespace pontavia {

namespace {

// The first byte is the most significant: "\x01\x02" gives 0x0102, 258. Callers pass 4 or 8 bytes,
// so nothing is shifted out.
std::uint64_t leerBE(std::string_view b) {
    std::uint64_t v = 0;
    for (char c : b)
        v = (v << 8) | static_cast<std::uint8_t>(c);
    return v;
}

// The last byte is the most significant: "\x01\x02" gives 0x0201, 513.
std::uint64_t leerLE(std::string_view b) {
    std::uint64_t v = 0;
    for (std::size_t i = b.size(); i > 0; --i)
        v = (v << 8) | static_cast<std::uint8_t>(b[i - 1]);
    return v;
}

// An empty view counts as all zeros. Binary types use all-zero bytes to mean unset.
bool todoCeros(std::string_view b) {
    for (char c : b)
        if (c != '\0') return false;
    return true;
}

// Level 7 keeps integers big-endian with the sign bit flipped, so that bytes sort as numbers.
std::int32_t decodificarI7(std::string_view b) {
    // The stored bytes 80 00 00 01 give 0x80000001 ^ 0x80000000 = 1. The bytes 7F FF FF FF give
    // 0xFFFFFFFF, which is -1.
    const auto v = static_cast<std::uint32_t>(leerBE(b)) ^ 0x80000000u;
    return static_cast<std::int32_t>(v);
}

// Level 7 doubles: big-endian; the sign bit flipped for values >= 0, all bits for negative.
double decodificarO7(std::string_view b) {
    // A set high bit means the value was stored as non-negative, so only that bit is cleared. The
    // stored 0xC000000000000000 becomes 0x4000000000000000, which is 2.0. A clear high bit means
    // every bit was inverted, so all of them are inverted back.
    std::uint64_t v = leerBE(b);
    if (v & 0x8000000000000000ull)
        v ^= 0x8000000000000000ull;
    else
        v = ~v;
    return std::bit_cast<double>(v);
}

std::string enteroATexto(long long v) {
    return std::to_string(v);
}

// Days since 1 January 4713 BC (the Julian day number) to a civil date.
void diaJuliano(long long jd, int& anio, int& mes, int& dia) {
    // Integer-only arithmetic that relies on truncating division of positive operands. fechaHora
    // keeps jd inside years 1 to 9999 for that reason. In the last steps, j / 11 is 1 only for j =
    // 11; that makes the month 1 and adds one to the year.
    long long l = jd + 68569;
    const long long n = 4 * l / 146097;
    l = l - (146097 * n + 3) / 4;
    const long long i = 4000 * (l + 1) / 1461001;
    l = l - 1461 * i / 4 + 31;
    const long long j = 80 * l / 2447;
    dia = static_cast<int>(l - 2447 * j / 80);
    l = j / 11;
    mes = static_cast<int>(j + 2 - 12 * l);
    anio = static_cast<int>(100 * (n - 49) + i + l);
}

// Pads with one leading zero: 7 gives "07". Callers pass only months and days.
std::string dosCifras(int v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
}

// Left-pads with zeros to n digits, so cifras(7, 4) is "0007". A longer number is kept whole.
std::string cifras(long long v, std::size_t n) {
    std::string s = std::to_string(v);
    return s.size() < n ? std::string(n - s.size(), '0') + s : s;
}

bool esCifra(char c) {
    return c >= '0' && c <= '9';
}

// mes must be 1 to 12, because it indexes kDias; the date decoder checks this before calling.
// Gregorian leap rule: 1900 is not a leap year and gives 28 for February, while 2000 is a leap
// year and gives 29.
int diasDelMes(int anio, int mes) {
    static constexpr int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool bisiesto = (anio % 4 == 0 && anio % 100 != 0) || anio % 400 == 0;
    return mes == 2 && bisiesto ? 29 : kDias[mes - 1];
}

// Milliseconds in one day: 24 × 3600 × 1000.
constexpr long long kMsDia = 86'400'000;
// The Julian day number of the day before 1 January of year 1 (proleptic Gregorian).
constexpr long long kDiaJulianoDelDia0 = 1'721'425;
// The Julian day numbers of 1 January of year 1 and 31 December 9999.
constexpr long long kPrimerDiaJuliano = 1'721'426, kUltimoDiaJuliano = 5'373'484;

// A moment as YYYY-MM-DD HH:MM:SS, as dates read; empty outside years 1 to 9999.
std::string fechaHora(long long jd, long long msDelDia) {
    // Keeps the year at four digits and diaJuliano's divisions on positive values.
    if (jd < kPrimerDiaJuliano || jd > kUltimoDiaJuliano) return "";
    int anio = 0, mes = 0, dia = 0;
    diaJuliano(jd, anio, mes, dia);
    // Milliseconds below a second are dropped. Callers keep msDelDia under kMsDia, so the hour is
    // at most 23.
    const long long s = msDelDia / 1000;
    return cifras(anio, 4) + "-" + dosCifras(mes) + "-" + dosCifras(dia) + " " +
           cifras(s / 3600, 2) + ":" + cifras(s / 60 % 60, 2) + ":" + cifras(s % 60, 2);
}

// Trims both blanks and zero bytes from both ends; a field holding only padding gives "".
std::string recortarBlancos(std::string_view b) {
    std::size_t i = 0, j = b.size();
    while (i < j && (b[i] == ' ' || b[i] == '\0'))
        ++i;
    while (j > i && (b[j - 1] == ' ' || b[j - 1] == '\0'))
        --j;
    return std::string(b.substr(i, j - i));
}

// Empty text is an unset value. Any other text must be a whole number, or the ValorNoValido error
// is raised.
std::optional<double> leerDecimalPunto(std::string_view texto) {
    if (texto.empty()) return std::nullopt;
    // A whole number of a few digits, what a timetable's fields nearly all hold, read without
    // the general conversion: the same double, the sign of zero included.
    {
        const bool negativo = texto[0] == '-';
        const std::size_t desde = (negativo || texto[0] == '+') ? 1 : 0;
        // Nine digits at most always fit an int32, since 999 999 999 < 2^31. Negating the
        // converted double keeps "-0" as -0.0.
        if (texto.size() > desde && texto.size() - desde <= 9) {
            std::int32_t n = 0;
            std::size_t i = desde;
            for (; i < texto.size() && esCifra(texto[i]); ++i)
                n = n * 10 + (texto[i] - '0');
            // Text with a '.', an exponent or no digits after the sign stops early and goes to the
            // general conversion.
            if (i == texto.size()) return negativo ? -static_cast<double>(n) : n;
        }
    }
    // from_chars does not accept a leading '+', so it is skipped here. A lone "+" or "-" then
    // fails and throws.
    const char* inicio = texto.data() + (texto[0] == '+' ? 1 : 0);
    const char* fin = texto.data() + texto.size();
    double v = 0;
    auto [ptr, ec] = std::from_chars(inicio, fin, v);
    // Trailing characters also count as failure: "12abc" is refused, not read as 12.
    if (ec != std::errc() || ptr != fin)
        throw Error(ClaseError::ValorNoValido, Hecho::NoEsDecimal, {}, std::string(texto));
    return v;
}

} // namespace

std::optional<std::string_view> bytesDeValor(const FormatoDBase& f, const CampoDBase& c,
                                             std::string_view registro) {
    // The view points into registro, so it is only valid while the record's bytes are.
    std::string_view b = registro.substr(c.desplazamiento, c.ancho);
    // Fields with neither bit take the fast path, and the null-flag field is never read for them.
    if (c.bitNulo < 0 && c.bitLongitud < 0) return b;
    const std::string_view nulos = registro.substr(f.desplazamientoNulos, f.anchoNulos);
    auto marcado = [&](int bit) {
        const auto i = static_cast<std::size_t>(bit);
        // Bits count from the lowest bit of each byte: bit 10 is bit 2 of the null field's byte 1.
        // A negative bit number means the field has no such bit.
        return bit >= 0 && (static_cast<std::uint8_t>(nulos[i / 8]) >> (i % 8)) & 1;
    };
    if (marcado(c.bitNulo)) return std::nullopt;
    if (marcado(c.bitLongitud) && !b.empty())
        b = b.substr(0, std::min<std::size_t>(static_cast<std::uint8_t>(b.back()), b.size() - 1));
    return b;
}

// The types whose values numeroDeCampo reads; L, D, @, T, Q and memo types are not among them.
bool esCampoNumerico(char tipo) {
    return tipo == 'N' || tipo == 'F' || tipo == 'I' || tipo == '+' || tipo == 'O' || tipo == 'B' ||
           tipo == 'Y';
}

std::string textoDeCampo(const FormatoDBase& f, const CampoDBase& c, std::string_view b,
                         const CodigoPagina& cp) {
    switch (c.tipo) {
    case 'C':
        return cp.aUtf8(sinRellenoFinal(b));
    case 'N':
    case 'F':
        return recortarBlancos(b);
    case 'L':
        // A blank, '?' or any other first byte gives "", meaning unset.
        if (b.empty()) return "";
        switch (b[0]) {
        case 'T':
        case 't':
        case 'Y':
        case 'y':
            return "T";
        case 'F':
        case 'f':
        case 'N':
        case 'n':
            return "F";
        default:
            return "";
        }
    case 'D': {
        const std::string d = recortarBlancos(b);
        // Only eight digits, YYYYMMDD, make a date; blanks or a partial date give "".
        if (d.size() != 8 || !std::all_of(d.begin(), d.end(), esCifra)) return "";
        const int anio = std::stoi(d.substr(0, 4)), mes = std::stoi(d.substr(4, 2)),
                  dia = std::stoi(d.substr(6, 2));
        // Impossible days such as a 30th of February, or the 29th in a non-leap year, give "" and
        // not a date.
        if (anio < 1 || mes < 1 || mes > 12 || dia < 1 || dia > diasDelMes(anio, mes)) return "";
        return d.substr(0, 4) + "-" + d.substr(4, 2) + "-" + d.substr(6, 2);
    }
    case 'I':
    case '+':
        if (b.size() != 4) return "";
        // FoxPro stores plain little-endian two's complement. Zero bytes read as "0", not as
        // unset.
        if (f.foxpro)
            return enteroATexto(static_cast<std::int32_t>(static_cast<std::uint32_t>(leerLE(b))));
        // At level 7 the value zero is stored as 80 00 00 00, so all-zero bytes can only mean
        // unset.
        return todoCeros(b) ? "" : enteroATexto(decodificarI7(b));
    case 'O':
        if (b.size() != 8 || todoCeros(b)) return "";
        return decimalMasCorto(decodificarO7(b));
    case 'B':
        // Only FoxPro's 8-byte B is read, as a little-endian double. Any other B gives "".
        if (f.foxpro && b.size() == 8) return decimalMasCorto(std::bit_cast<double>(leerLE(b)));
        return "";
    case 'Y':
        // A currency value is a little-endian int64 in ten-thousandths: the stored 12345 reads
        // 1.2345.
        if (b.size() == 8)
            return decimalMasCorto(static_cast<double>(static_cast<std::int64_t>(leerLE(b))) /
                                   10000.0);
        return "";
    case '@': {
        // A big-endian double counting milliseconds in days numbered from 1 January of year 1
        // as day 1 (proleptic Gregorian): day 693 596 is 1 January 1900.
        if (b.size() != 8 || todoCeros(b)) return "";
        const double ms = std::bit_cast<double>(leerBE(b));
        // Below 1e17 the conversion to long long cannot overflow. Under one day of milliseconds
        // gives day 0, Julian day 1 721 425, which fechaHora rejects as before year 1.
        if (!std::isfinite(ms) || ms < 0 || ms >= 1e17) return "";
        const auto total = static_cast<long long>(ms);
        return fechaHora(total / kMsDia + kDiaJulianoDelDia0, total % kMsDia);
    }
    case 'T': {
        // Visual FoxPro: the Julian day number, then milliseconds since midnight, both
        // little-endian.
        if (b.size() != 8 || todoCeros(b)) return "";
        const auto jd =
            static_cast<std::int32_t>(static_cast<std::uint32_t>(leerLE(b.substr(0, 4))));
        const auto ms = static_cast<std::int32_t>(static_cast<std::uint32_t>(leerLE(b.substr(4))));
        // A millisecond count outside one day gives "", which keeps the hour from passing 23.
        if (ms < 0 || ms >= kMsDia) return "";
        return fechaHora(jd, ms);
    }
    case 'V':
        // The length byte was already removed by bytesDeValor, so the value is converted whole.
        return cp.aUtf8(b);
    case 'Q': {
        static constexpr char kCifras[] = "0123456789ABCDEF";
        std::string hex;
        for (char byte : b) {
            // Uppercase, two characters per byte, high nibble first: 0x3C gives "3C".
            hex += kCifras[static_cast<std::uint8_t>(byte) >> 4];
            hex += kCifras[static_cast<std::uint8_t>(byte) & 0x0F];
        }
        return hex;
    }
    case 'M':
    case 'G':
    case 'P':
    case 'W':
        return ""; // memo contents live in another file that nothing here needs
    default:
        return cp.aUtf8(recortarBlancos(b));
    }
}

std::optional<double> numeroDeCampo(const FormatoDBase& f, const CampoDBase& c, std::string_view b,
                                    const CodigoPagina& cp) {
    switch (c.tipo) {
    case 'I':
    case '+':
    case 'O':
    case 'B':
    case 'Y': {
        // Binary types go through their decimal text, so an unset value's "" becomes nullopt and
        // not 0.
        const std::string t = textoDeCampo(f, c, b, cp);
        if (t.empty()) return std::nullopt;
        return leerDecimalPunto(t);
    }
    case 'L':
    case 'D':
    case '@':
    case 'T':
    case 'Q':
    case 'M':
    case 'G':
    case 'P':
    case 'W':
        // Types that never hold a number refuse to be read as one, as a TablaDanada error.
        throw Error(ClaseError::TablaDanada, Hecho::CampoNoNumerico, {.campo = c.nombre});
    case 'N':
    case 'F':
        // Digits are ASCII in every code page: read in place, without a copy.
        return leerDecimalPunto(recortarVista(b));
    default:
        // Unknown types are read like text, then parsed; blank text gives nullopt.
        return leerDecimalPunto(recortar(textoDeCampo(f, c, b, cp)));
    }
}

void codificarEntero(const FormatoDBase& f, const CampoDBase& c, std::int32_t valor,
                     char* destino) {
    if (c.tipo == 'I' || c.tipo == '+') {
        auto v = static_cast<std::uint32_t>(valor);
        if (f.foxpro) {
            // FoxPro: little-endian, as leerLE reads it back.
            for (int i = 0; i < 4; ++i, v >>= 8)
                destino[i] = static_cast<char>(v & 0xFF);
            return;
        }
        // Level 7: the sign bit is flipped, then written big-endian. 1 becomes 80 00 00 01, the
        // inverse of decodificarI7.
        v ^= 0x80000000u;
        for (int i = 3; i >= 0; --i, v >>= 8)
            destino[i] = static_cast<char>(v & 0xFF);
        return;
    }
    // Any other type is written as a decimal; for N and F that is right-aligned text.
    codificarDecimal(f, c, valor, destino);
}

void codificarDecimal(const FormatoDBase& f, const CampoDBase& c, double valor, char* destino) {
    if (c.tipo == 'O') {
        std::uint64_t v = std::bit_cast<std::uint64_t>(valor);
        // Inverse of decodificarO7: negative values have every bit inverted, and others have only
        // the sign bit set. The bytes then sort in numeric order.
        if (v & 0x8000000000000000ull)
            v = ~v;
        else
            v ^= 0x8000000000000000ull;
        for (int i = 7; i >= 0; --i, v >>= 8)
            destino[i] = static_cast<char>(v & 0xFF);
        return;
    }
    if (c.tipo == 'I' || c.tipo == '+') {
        // lround rounds halves away from zero, so 2.5 is stored as 3.
        codificarEntero(f, c, static_cast<std::int32_t>(std::lround(valor)), destino);
        return;
    }
    if (c.tipo != 'N' && c.tipo != 'F')
        throw Error(ClaseError::Interna, Hecho::CampoNoNumerico, {.campo = c.nombre});
    // Numbers are stored as text right-aligned in the field, always with '.'.
    char buf[64];
    // SIZE_MAX stands for a failed conversion, which the width check below turns into asterisks.
    std::size_t n = SIZE_MAX;
    // Under 1e15, the integer fits the 20 bytes allowed to to_chars, and fewer than 32 decimals
    // keep the '.' and zeros inside buf. -0.0 is excluded because casting it to long long would
    // lose its sign; the general path writes "-0" instead.
    if (valor == std::trunc(valor) && std::fabs(valor) < 1e15 && c.decimales < 32 &&
        !(valor == 0 && std::signbit(valor))) {
        // A whole number, as most are (hours, counts): the same text, without the cost of
        // formatting a double.
        char* p = std::to_chars(buf, buf + 20, static_cast<long long>(valor)).ptr;
        // Whole numbers get the field's decimals as zeros: 12 with 2 decimals gives "12.00".
        if (c.decimales > 0) {
            *p++ = '.';
            p = std::fill_n(p, c.decimales, '0');
        }
        n = static_cast<std::size_t>(p - buf);
    } else {
        auto [ptr, ec] =
            std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::fixed, c.decimales);
        if (ec == std::errc()) n = static_cast<std::size_t>(ptr - buf);
    }
    if (n > c.ancho) {
        std::memset(destino, '*', c.ancho); // dBase's mark for a number that does not fit
        return;
    }
    // Right-aligned: "12.00" in a 6-byte field is stored as " 12.00".
    std::memset(destino, ' ', c.ancho - n);
    std::memcpy(destino + (c.ancho - n), buf, n);
}

void codificarVacio(const CampoDBase& c, char* destino) {
    const bool binario = c.tipo == 'I' || c.tipo == '+' || c.tipo == 'O' || c.tipo == '@' ||
                         c.tipo == 'B' || c.tipo == 'Y';
    // The binary types listed use zero bytes, which their decoders read as unset, and every other
    // type uses blanks.
    std::memset(destino, binario ? '\0' : ' ', c.ancho);
}

} // namespace pontavia
