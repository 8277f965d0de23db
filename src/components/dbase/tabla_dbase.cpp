/*
 * Holds one dBase table's bytes, walks its records with a cursor, and reads or writes their fields
 * through the decoders and encoders of dbase_valores. A table is opened from a locked file, either
 * mapped in place or read whole; it can also be made new from field definitions or taken from
 * memory. iniciar parses the header, picks the code page and caps the record count. Writing
 * follows a fixed order: empezarRegistro, then the asignar calls, then guardarRegistro for each
 * row, and finally cerrar. Rows are appended either to the in-memory copy or streamed to a
 * prepared file, and cerrar sets the header's count, adds the end mark and makes the file take the
 * table's name.
 */
#include "tabla_dbase.h"

#include "archivo_atomico.h"
#include "ascii.h"
#include "dbase_valores.h"
#include "error.h"
#include "sistema.h"
#include "texto.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace pontavia {

namespace {

// Written once after the last record by cerrar.
constexpr char kFinArchivo = 0x1A;
// A record whose first byte is this is deleted and skipped by the cursor.
constexpr char kBorrado = '*';

std::string leerArchivo(Disco& disco, const sistema::Archivo& archivo,
                        const std::filesystem::path& ruta) {
    std::string datos;
    switch (disco.leerTodo(archivo, datos)) {
    case sistema::Archivo::Lectura::Leido:
        return datos;
    case sistema::Archivo::Lectura::NoEsArchivo:
        throw Error(ClaseError::FaltaEntrada, Hecho::TablaNoEsArchivo, {.tabla = ruta.string()});
    case sistema::Archivo::Lectura::Fallo:
        // Falls through to the throw below, as does any outcome not named in the switch.
        break;
    }
    // The error carries the system's text for the last failure.
    throw Error(ClaseError::FalloDeDisco, Hecho::TablaNoLeida, {.tabla = ruta.string()},
                sistema::textoError(sistema::ultimoError()));
}

} // namespace

TablaDBase::TablaDBase(TablaDBase&&) noexcept = default;
TablaDBase& TablaDBase::operator=(TablaDBase&&) noexcept = default;
TablaDBase::~TablaDBase() = default;

// Opens nothing: abrir and nueva decide whether the file is locked, mapped or written.
TablaDBase::TablaDBase(const std::filesystem::path& ruta, Durable durable, Disco& disco)
    : nombre_(ruta.filename().string()), ruta_(ruta), durable_(durable), disco_(&disco) {}

TablaDBase TablaDBase::abrir(const std::filesystem::path& ruta, Durable durable, Disco& disco) {
    TablaDBase t(ruta, durable, disco);
    // The file is locked before it is mapped or read, and the lock is held until cerrar.
    t.bloqueo_.emplace(disco, ruta);
    // A table is mostly read whole and seldom changed: its pages are read where they lie.
    t.mapeo_ = disco.mapearAbierto(t.bloqueo_->archivo());
    // A mapped table leaves datos_ empty; hacerPropio copies the bytes only when they are to be
    // changed.
    if (t.mapeo_)
        t.iniciar();
    else
        t.cargar(leerArchivo(disco, t.bloqueo_->archivo(), ruta));
    return t;
}

TablaDBase TablaDBase::nueva(const std::filesystem::path& ruta,
                             const std::vector<DefinicionCampo>& campos, Durable durable,
                             Disco& disco, Escritura escritura) {
    TablaDBase t(ruta, durable, disco);
    // The header is built for zero records; cerrar later writes the real count.
    t.cargar(escribirCabecera(disenarFormato(campos), 0));
    // Written by cerrar() even with no rows: the table's file is made once, whole.
    t.modificada_ = true;
    if (escritura == Escritura::AlGuardar) {
        t.flujo_ = std::make_unique<ArchivoPreparado>(disco, ruta, durable);
        // In streaming mode the header is kept apart and written first, and datos_ is emptied.
        // Records then go only to the file, and cerrar rewrites the header at offset 0.
        t.cabecera_ = t.datos_;
        t.flujo_->escribir(t.cabecera_);
        t.datos_.clear();
    }
    return t;
}

TablaDBase TablaDBase::desdeMemoria(std::string datos, std::string nombre) {
    // No path, lock or disk: a table that only reads what it was given.
    TablaDBase t;
    t.nombre_ = std::move(nombre);
    t.cargar(std::move(datos));
    return t;
}

void TablaDBase::cargar(std::string datos) {
    datos_ = std::move(datos);
    iniciar();
}

// A no-op when the bytes are already in datos_.
void TablaDBase::hacerPropio() {
    if (!mapeo_) return;
    datos_.assign(mapeo_->bytes());
    mapeo_.reset();
}

void TablaDBase::iniciar() {
    // The header is read first, since the code page and record sizes depend on it.
    formato_ = leerFormato(contenido(), nombre_);
    try {
        // The header's code page name picks the converter; an unknown name falls back below.
        cp_ = &CodigoPagina::porNombre(formato_.codigoPagina);
    } catch (const Error&) {
        // A language driver no converter knows: read as Windows-1252, as most tables are.
        formato_.codigoPagina = "windows-1252";
        cp_ = &CodigoPagina::windows1252();
    }
    asciiIgual_ = cp_->asciiIgual();
    // Never trust the header's count beyond the records the file really holds.
    const std::size_t caben =
        (contenido().size() - formato_.longitudCabecera) / formato_.longitudRegistro;
    // With a 1000-byte file, a 200-byte header and 50-byte records, at most 16 records fit. A
    // header that claims 20 is read as 16.
    registros_ = std::min<std::size_t>(formato_.registrosCabecera, caben);
    for (const auto& c : formato_.campos)
        nombresCampos_.push_back(mayusculasAscii(c.nombre));
    // Leaves the cursor on the first record that is not deleted, or at the end.
    primero();
}

bool TablaDBase::borrado(std::size_t r) const {
    // No range check: r must be below registros_.
    return contenido()[formato_.longitudCabecera + r * formato_.longitudRegistro] == kBorrado;
}

void TablaDBase::saltarBorrados() {
    // Stops at registros_ at most, so a table of only deleted rows ends at once.
    while (actual_ < registros_ && borrado(actual_))
        ++actual_;
}

void TablaDBase::primero() {
    actual_ = 0;
    saltarBorrados();
}

void TablaDBase::siguiente() {
    // At the end the cursor stays put, so extra calls do nothing.
    if (actual_ < registros_) ++actual_;
    saltarBorrados();
}

bool TablaDBase::alFinal() const {
    return actual_ >= registros_;
}

std::optional<std::size_t> TablaDBase::buscarCampo(NombreCampo nombre) const {
    auto buscar = [&](std::string_view n) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < nombresCampos_.size(); ++i)
            if (nombresCampos_[i] == n) return i;
        return std::nullopt;
    };
    auto porTexto = [&]() {
        auto i = buscar(nombre.texto());
        // The exact spelling is tried first, then the name in uppercase.
        return i ? i : buscar(mayusculasAscii(nombre.texto()));
    };
    if (!nombre.fijo()) return porTexto();

    const char* direccion = nombre.texto().data();
    const std::size_t n = camposRecordados_.size();
    // Fixed names are remembered by the address of their text, with linear probing from ranura's
    // slot. The same text at two addresses takes two slots.
    std::size_t r = ranura(direccion);
    for (std::size_t k = 0; k < n; ++k, r = (r + 1) % n) {
        CampoRecordado& c = camposRecordados_[r];
        if (c.direccion == direccion) return c.indice;
        if (c.direccion == nullptr) {
            const auto i = porTexto();
            // Only found fields are remembered: a missing name leaves its slot free and is
            // searched by text again next time.
            if (i) c = {direccion, *i};
            return i;
        }
    }
    return porTexto(); // more literal names than places to remember them
}

bool TablaDBase::tieneCampo(NombreCampo campo) const {
    return buscarCampo(campo).has_value();
}

std::size_t TablaDBase::indiceCampoBuscado(NombreCampo nombre) const {
    if (auto i = buscarCampo(nombre)) return *i;
    // A table without the field counts as a damaged table.
    throw Error(ClaseError::TablaDanada, Hecho::TablaSinCampo,
                {.tabla = nombre_, .campo = std::string(nombre.texto())});
}

const CampoDBase& TablaDBase::campo(NombreCampo nombre) const {
    return formato_.campos[indiceCampo(nombre)];
}

std::string_view TablaDBase::registro(std::size_t r) const {
    // The records of a table written as they are saved are in its file, not here.
    if (flujo_) throw Error(ClaseError::Interna, Hecho::SinRegistroActual, {.tabla = nombre_});
    // No range check on r; callers pass the cursor or a saved index.
    return contenido().substr(formato_.longitudCabecera + r * formato_.longitudRegistro,
                              formato_.longitudRegistro);
}

std::optional<std::string_view> TablaDBase::bytesCampo(std::size_t indice) const {
    const CampoDBase& c = formato_.campos[indice];
    // While a record is being built, reads see its bytes, raw, without the NULL or length handling
    // of a stored record.
    if (hayPendiente_) return std::string_view(pendiente_).substr(c.desplazamiento, c.ancho);
    // Reading at the end of the table is a program error, not a damaged table.
    if (alFinal()) throw Error(ClaseError::Interna, Hecho::SinRegistroActual, {.tabla = nombre_});
    return bytesDeValor(formato_, c, registro(actual_));
}

std::string TablaDBase::leerTexto(NombreCampo campo) const {
    return leerTextoEn(indiceCampo(campo));
}

std::string TablaDBase::leerTextoEn(std::size_t indice) const {
    const auto bytes = bytesCampo(indice);
    // A NULL value reads as empty text.
    return bytes ? textoDeCampo(formato_, formato_.campos[indice], *bytes, *cp_) : std::string();
}

// The result points either into the table's bytes or into espacio, and is valid only while that
// storage is unchanged.
std::string_view TablaDBase::leerVista(NombreCampo campo, std::string& espacio) const {
    const std::size_t i = indiceCampo(campo);
    const CampoDBase& c = formato_.campos[i];
    const auto bytes = bytesCampo(i);
    if (!bytes) return {};
    // A text field stored as it reads (ASCII, in a page that stores it so) needs no copy.
    if (c.tipo == 'C' && asciiIgual_) {
        const std::string_view texto = sinRellenoFinal(*bytes);
        // Non-ASCII text falls through to a full decode into espacio.
        if (esAscii(texto)) return texto;
    }
    espacio = textoDeCampo(formato_, c, *bytes, *cp_);
    return espacio;
}

bool TablaDBase::esNumerico(NombreCampo campo) const {
    return esCampoNumerico(formato_.campos[indiceCampo(campo)].tipo);
}

std::int32_t TablaDBase::leerEntero(NombreCampo campo) const {
    const std::size_t i = indiceCampo(campo);
    const CampoDBase& c = formato_.campos[i];
    if (c.tipo == 'C') {
        const std::string t = recortar(leerTexto(campo));
        // Text fields are parsed as integers, and a blank one gives 0.
        return t.empty() ? 0 : aEntero(t);
    }
    const auto bytes = bytesCampo(i);
    const auto v = bytes ? numeroDeCampo(formato_, c, *bytes, *cp_) : std::nullopt;
    // NULL and unset values read as 0.
    if (!v) return 0;
    // Rounds in the current rounding mode, which by default sends halves to even: 2.5 gives 2.
    const double redondeado = std::nearbyint(*v);
    // Written as a negation so that NaN also fails the test and raises NoEsEntero.
    if (!(redondeado >= std::numeric_limits<std::int32_t>::min() &&
          redondeado <= std::numeric_limits<std::int32_t>::max()))
        throw Error(ClaseError::ValorNoValido, Hecho::NoEsEntero,
                    {.tabla = nombre_, .campo = c.nombre}, leerTexto(campo));
    return static_cast<std::int32_t>(redondeado);
}

double TablaDBase::leerNumero(NombreCampo campo) const {
    const std::size_t i = indiceCampo(campo);
    const auto bytes = bytesCampo(i);
    // NULL and unset values read as 0.0, so they cannot be told from a stored zero here.
    if (!bytes) return 0.0;
    return numeroDeCampo(formato_, formato_.campos[i], *bytes, *cp_).value_or(0.0);
}

void TablaDBase::empezarRegistro() {
    // The blank record is the same for every row: made once, then copied.
    if (registroVacio_.empty()) {
        // Blanks fill the bytes between fields, including the deletion flag, which stays blank for
        // a live record.
        registroVacio_.assign(formato_.longitudRegistro, ' ');
        for (const auto& c : formato_.campos)
            codificarVacio(c, registroVacio_.data() + c.desplazamiento);
    }
    // Replaces any earlier pending record, which is then lost unless it was saved.
    pendiente_ = registroVacio_;
    hayPendiente_ = true;
}

void TablaDBase::sinRegistroPendiente() const {
    // Raises the Interna error for asking about a new record when none is being built.
    throw Error(ClaseError::Interna, Hecho::SinRegistroNuevo, {.tabla = nombre_});
}

void TablaDBase::asignarTextoConvertido(std::size_t i, std::string_view texto) {
    const CampoDBase& c = formato_.campos[i];
    char* destino = pendiente(i);
    if (c.tipo == 'C') {
        // Text is padded with blanks to the field's width.
        auto copiar = [&](std::string_view bytes) {
            const std::size_t n = std::min<std::size_t>(bytes.size(), c.ancho);
            std::memcpy(destino, bytes.data(), n);
            // Text longer than the field is cut at its width; shorter text is padded with blanks.
            std::memset(destino + n, ' ', c.ancho - n);
        };
        if (asciiIgual_) {
            // ASCII is the same in every code page here: copied as it is. When what fits is
            // all ASCII, anything beyond it is cut.
            const std::size_t cabe = std::min<std::size_t>(texto.size(), c.ancho);
            // Only the part that fits is checked. With a width of 4, "ABCDEF" is stored as "ABCD"
            // and reported as cut.
            if (esAscii(texto.substr(0, cabe))) {
                copiar(texto);
                if (texto.size() > c.ancho && avisoValor_)
                    avisoValor_(c, texto, recortarDerecha(texto.substr(0, c.ancho)), true);
                return;
            }
        }
        bool sustituido = false;
        // The converter reports characters the code page cannot hold through sustituido.
        std::string bytes = cp_->desdeUtf8(texto, &sustituido);
        const bool recortado = bytes.size() > c.ancho;
        if (avisoValor_ && (recortado || sustituido)) {
            // The warning shows what was really stored, decoded back from the bytes that fit.
            const std::string guardado = cp_->aUtf8(std::string_view(bytes).substr(0, c.ancho));
            avisoValor_(c, texto, recortarDerecha(guardado), recortado);
        }
        copiar(bytes);
        return;
    }
    // Only integer-valued fields accept text, which must parse into an int32.
    if ((c.tipo == 'N' && c.decimales == 0) || c.tipo == 'I' || c.tipo == '+') {
        if (texto.empty()) {
            // Empty text leaves the field unset rather than storing 0.
            codificarVacio(c, destino);
            return;
        }
        std::int32_t valor = 0;
        if (!esEntero(texto, valor))
            throw Error(ClaseError::ValorNoValido, Hecho::NoCabeEnCampo,
                        {.tabla = nombre_, .campo = c.nombre}, std::string(texto));
        codificarEntero(formato_, c, valor, destino);
        return;
    }
    // Other types have no text encoder, and asking for one is a program error.
    throw Error(ClaseError::Interna, Hecho::CampoSinTexto, {.tabla = nombre_, .campo = c.nombre});
}

void TablaDBase::asignarEnteroEn(std::size_t i, std::int32_t valor) {
    codificarEntero(formato_, formato_.campos[i], valor, pendiente(i));
}

void TablaDBase::asignarDecimalEn(std::size_t i, double valor) {
    codificarDecimal(formato_, formato_.campos[i], valor, pendiente(i));
}

void TablaDBase::asignarLogicoEn(std::size_t i, bool valor) {
    // Only L fields take a logical value, stored as one byte.
    if (formato_.campos[i].tipo != 'L')
        throw Error(ClaseError::Interna, Hecho::CampoNoLogico,
                    {.tabla = nombre_, .campo = formato_.campos[i].nombre});
    *pendiente(i) = valor ? 'T' : 'F';
}

void TablaDBase::guardarRegistro() {
    // Without empezarRegistro first, nothing is saved.
    if (!hayPendiente_) return;
    if (flujo_) {
        // The header's record count is 32 bits wide, so the count stops below that limit.
        if (registros_ >= std::numeric_limits<std::uint32_t>::max())
            throw Error(ClaseError::ValorNoValido, Hecho::TablaLlena, {.tabla = nombre_});
        flujo_->escribir(pendiente_);
        ++registros_;
        hayPendiente_ = false;
        // The cursor moves to the record just saved.
        actual_ = registros_ - 1;
        return;
    }
    if (!modificada_) {
        // Appending drops whatever followed the last record (the end mark, stray bytes).
        hacerPropio();
        datos_.resize(formato_.longitudCabecera + registros_ * formato_.longitudRegistro);
        modificada_ = true;
    }
    if (registros_ >= std::numeric_limits<std::uint32_t>::max())
        throw Error(ClaseError::ValorNoValido, Hecho::TablaLlena, {.tabla = nombre_});
    datos_ += pendiente_;
    ++registros_;
    hayPendiente_ = false;
    actual_ = registros_ - 1;
}

void TablaDBase::cerrar() {
    // A record being built is discarded, not saved.
    hayPendiente_ = false;
    if (flujo_) {
        actualizarCabecera(cabecera_, static_cast<std::uint32_t>(registros_));
        flujo_->escribir(std::string_view(&kFinArchivo, 1));
        // The header goes in last, once the final count is known.
        flujo_->reescribir(0, cabecera_);
        flujo_->confirmar();
        flujo_.reset();
        // Cleared so that the in-memory branch below does not write the file a second time.
        modificada_ = false;
    }
    if (modificada_) {
        actualizarCabecera(datos_, static_cast<std::uint32_t>(registros_));
        datos_ += kFinArchivo;
        // Windows refuses to replace a file that a handle of ours holds open: the lock goes
        // once the new bytes are ready, just before they take the table's name.
        ArchivoPreparado nuevo(*disco_, ruta_, datos_, durable_);
        bloqueo_.reset();
        nuevo.confirmar();
        modificada_ = false;
    }
    mapeo_.reset();
    // Runs even when nothing changed, so that any table, read-only or written, releases its
    // mapping and its lock.
    bloqueo_.reset();
}

} // namespace pontavia
