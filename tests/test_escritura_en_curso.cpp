// A document written while one of its elements is still being filled must come out byte for
// byte as if the whole tree had been built and saved: Tamberlo's lessons are written that way.
#include "archivo_atomico.h"
#include "ayudantes.h"
#include "documento_de_prueba.h"
#include "documento_xml.h"
#include "hijos_en_curso.h"

#include <gtest/gtest.h>

using namespace pontavia;
using namespace pontavia::prueba;

namespace {

// A pugixml writer that gathers everything printed into texto; each write call appends exactly n
// bytes from datos.
struct TextoXML : pugi::xml_writer {
    std::string texto;
    void write(const void* datos, size_t n) override {
        texto.append(static_cast<const char*>(datos), n);
    }
};

// Values that need escaping, control characters, a NUL and non-ASCII text.
const std::vector<std::string> kValoresDificiles = {
    "",
    "MAT1",
    "a&b<c>d\"e'f",
    "tab\tline\nret\r",
    std::string("\x01\x09\x1F z"),
    std::string("antes\0después", 14),
    "Ñandú € Ωmega",
    "&amp; ya escapado",
};

// Reference text: a document holding one dsolucion element with attrs in the given order, printed
// on its own with an empty indent string and format_indent. FilaXML has to equal this byte for
// byte.
std::string comoLoEscribePugixml(const std::vector<std::pair<const char*, std::string>>& attrs) {
    pugi::xml_document d;
    pugi::xml_node e = d.append_child("dsolucion");
    for (const auto& [nombre, valor] : attrs)
        e.append_attribute(nombre).set_value(valor.c_str());
    TextoXML t;
    e.print(t, "", pugi::format_indent);
    return t.texto;
}

// texto() is taken here as the open tag with its attributes, still unclosed. The helper appends "
// />\n", the closing pugixml's print gives an element with no children in this format, so the two
// helpers can differ only in how the attributes are written.
std::string comoLoEscribeFila(const std::vector<std::pair<const char*, std::string>>& attrs) {
    FilaXML f;
    f.empezar("dsolucion");
    for (const auto& [nombre, valor] : attrs)
        f.anadirAtributo(nombre, valor);
    return std::string(f.texto()) + " />\n";
}

// The rows that a producer adds, given as (name, value) attribute lists.
using Filas = std::vector<std::vector<std::pair<const char*, std::string>>>;

// Row i gets casig 1000+i, a cgrupo taken in turn from the eight hard values, and dia from 1 to 5.
// For example, i = 10 gives casig 1010, cgrupo kValoresDificiles[2], and dia 1. n = 0 gives no
// rows.
Filas filasDePrueba(std::size_t n) {
    Filas filas;
    for (std::size_t i = 0; i < n; ++i)
        filas.push_back({{"casig", std::to_string(1000 + i)},
                         {"cgrupo", kValoresDificiles[i % kValoresDificiles.size()]},
                         {"dia", std::to_string(i % 5 + 1)}});
    return filas;
}

// The same document twice: once built whole and saved, once written with the rows streamed
// into contenedor (found by path in each copy).
std::pair<std::string, std::string>
ambasEscrituras(const std::string& fuente, const char* rutaContenedor, const Filas& filas) {
    // Both saved files live in tmp and are read back before tmp goes out of scope at the return.
    CarpetaTemporal tmp;
    auto entero = DocumentoDePrueba::desdeBytes(fuente, "x.xml");
    // The whole-tree copy: rows are appended as dsolucion children after whatever the container
    // already holds, then the document is saved in one go.
    Nodo destino = DocumentoDePrueba::primero(entero, rutaContenedor);
    for (const auto& fila : filas) {
        Nodo e = destino.append_child("dsolucion");
        for (const auto& [nombre, valor] : fila)
            anadirAtributo(e, nombre, valor);
    }
    DocumentoDePrueba::guardar(entero, tmp / "entero.xml");

    // Parsed again from the same bytes, so both writings start from identical trees and only the
    // way of writing differs.
    auto enCurso = DocumentoDePrueba::desdeBytes(fuente, "x.xml");
    {
        // archivo is confirmed inside the block, and its file is read only after the block, once
        // archivo is gone.
        ArchivoPreparado archivo(discoDelSistema(), tmp / "en_curso.xml");
        // The container passed here is looked up in enCurso itself. The callback creates, fills
        // and writes each row in turn, in the same order as the loop above, so the streamed rows
        // must land exactly where append_child put them.
        enCurso.escribirEn(archivo, DocumentoDePrueba::primero(enCurso, rutaContenedor),
                           [&](HijosEnCurso& hijos) {
                               for (const auto& fila : filas) {
                                   FilaXML& f = hijos.crear("dsolucion");
                                   for (const auto& [nombre, valor] : fila)
                                       f.anadirAtributo(nombre, valor);
                                   hijos.escribir(f);
                               }
                           });
        archivo.confirmar();
    }
    return {leerArchivo(tmp / "entero.xml"), leerArchivo(tmp / "en_curso.xml")};
}

// Widens each byte to a two-byte code unit, low byte first when le is true. For example, '<' gives
// "<\0" for LE and "\0<" for BE. This is right only for characters below 256, which is why the
// Latin-1 step comes first.
std::string enUtf16(const std::string& ascii, bool le) {
    std::string s;
    for (char c : ascii)
        s += le ? std::string{c, '\0'} : std::string{'\0', c};
    return s;
}

} // namespace

// Each hard value alone, then no attributes at all, then three attributes including an escaped
// value and an empty one, each compared byte for byte with pugixml.
TEST(FilaXML, EscapaComoPugixml) {
    for (const std::string& v : kValoresDificiles) {
        SCOPED_TRACE(v);
        EXPECT_EQ(comoLoEscribeFila({{"v", v}}), comoLoEscribePugixml({{"v", v}}));
    }
    EXPECT_EQ(comoLoEscribeFila({}), comoLoEscribePugixml({}));
    const std::vector<std::pair<const char*, std::string>> varios = {
        {"casig", "1"}, {"cgrupo", "<2>"}, {"caula", ""}};
    EXPECT_EQ(comoLoEscribeFila(varios), comoLoEscribePugixml(varios));
}

TEST(EscrituraEnCurso, MismosBytesQueElArbolEntero) {
    // The body gives the writer a comment before the root, entities inside an attribute, non-ASCII
    // text, a container with no children and one with a child, and an element with text after the
    // containers. All of this must come out unchanged around the streamed rows.
    const std::string cuerpo = "<!-- cabecera -->\n"
                               "<centro nombre=\"I.E.S. &quot;Mar&quot; &amp; Ñ\" curso=\"2026\">"
                               "<materias><dmateria idmateria=\"1\"/></materias>"
                               "<horario><solucion_horario version=\"2\"/><otros/></horario>"
                               "<final a=\"b\">texto</final></centro>";
    struct Caso {
        const char* nombre;
        const char* contenedor;
        std::size_t filas;
    };
    // With zero rows the container stays as it was. Rows in materias must follow its existing
    // dmateria. With /centro the rows must come after final, the root's last child.
    const std::vector<Caso> casos = {
        {"muchas filas", "/centro/horario/solucion_horario", 3000},
        {"ninguna fila", "/centro/horario/solucion_horario", 0},
        {"tras hijos que ya tiene", "/centro/materias", 5},
        {"en la raíz", "/centro", 2},
    };
    for (const char* codificacion :
         {"UTF-8", "ISO-8859-1", "windows-1252", "UTF-16LE", "UTF-16BE"}) {
        std::string fuente =
            std::string("<?xml version=\"1.0\" encoding=\"") + codificacion + "\"?>\n" + cuerpo;
        const std::string c(codificacion);
        // UTF-16 sources are rebuilt from the UTF-8 text: first reduced to Latin-1, then widened,
        // then given a byte order mark.
        if (c.starts_with("UTF-16")) {
            // The body's non-ASCII characters are only in the Latin-1 range.
            std::string latin1;
            for (std::size_t i = 0; i < fuente.size(); ++i) {
                const auto b = static_cast<unsigned char>(fuente[i]);
                // The body's only non-ASCII character, Ñ, is the UTF-8 pair C3 91. The second byte
                // plus 0x40 gives its Latin-1 code, 0xD1, and ++i skips the byte just used.
                if (b == 0xC3) {
                    latin1 += static_cast<char>(0x40 + static_cast<unsigned char>(fuente[++i]));
                } else {
                    latin1 += fuente[i];
                }
            }
            // FF FE marks little-endian and FE FF big-endian. The chosen literal is joined to the
            // std::string that enUtf16 returns.
            fuente = (c == "UTF-16LE" ? "\xFF\xFE" : "\xFE\xFF") + enUtf16(latin1, c == "UTF-16LE");
        }
        for (const Caso& caso : casos) {
            SCOPED_TRACE(std::string(codificacion) + ", " + caso.nombre);
            const auto [entero, enCurso] =
                ambasEscrituras(fuente, caso.contenedor, filasDePrueba(caso.filas));
            EXPECT_EQ(enCurso, entero);
        }
    }
}

// The container must belong to the document being written; a node taken from otro is rejected with
// invalid_argument.
TEST(EscrituraEnCurso, ContenedorDeOtroDocumento) {
    CarpetaTemporal tmp;
    auto doc = DocumentoDePrueba::desdeBytes("<centro/>", "x.xml");
    auto otro = DocumentoDePrueba::desdeBytes("<centro><a/></centro>", "y.xml");
    ArchivoPreparado archivo(discoDelSistema(), tmp / "r.xml");
    EXPECT_THROW(doc.escribirEn(archivo, DocumentoDePrueba::primero(otro, "/centro/a"),
                                [](HijosEnCurso&) {}),
                 std::invalid_argument);
}
